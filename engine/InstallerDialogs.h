#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// The boxes a run shows when a step fails.
class InstallerDialogs
{
public:
    enum class Recovery
    {
        cancel = 0,
        retry = 1,
        ignore = 2
    };

    // "An error has occurred" with Retry, Ignore and Cancel Installation; closing it otherwise cancels.
    static Recovery askRecovery (const juce::String& message);

    enum class Outcome
    {
        done,
        ignored,
        cancelled
    };

    // Runs a file step until it succeeds, asking after every failure: Retry runs it again, Ignore
    // goes on without it, Cancel Installation stops the run. The message is made after the failure,
    // so that it can tell what the step found.
    static Outcome retryUntilDone (const std::function<bool()>& step, const std::function<juce::String()>& messageAfterFailure);

    // A broken installer or payload: "Internal Error" with the support number and what it concerns.
    static void internalError (int number, const juce::String& detail);

    static constexpr const char* couldNotCreateDirectory = "Please close all running applications. Could not create the directory:\n";
    static constexpr const char* couldNotCreateFile = "Please close all running applications. Could not create the file:\n";
    static constexpr const char* couldNotRemoveFile = "Please close all running applications. Could not remove/replace the file:\n";
    static constexpr const char* couldNotRemoveDirectory = "Please close all running applications. Could not remove/replace the directory:\n";
};
