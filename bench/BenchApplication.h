#pragma once

#include "app/QuitRepeater.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <iostream>

// Runs a benchmark inside a running application, as the installer's own work runs: message boxes,
// search windows and pumps need the event loop. The benchmark gets the scratch folder named first on
// the command line and the further arguments, and returns the exit code.
int runBench (const juce::File& scratch, const juce::StringArray& options);

class BenchApplication : public juce::JUCEApplication
{
public:
    const juce::String getApplicationName() override { return "KestrinBench"; }
    const juce::String getApplicationVersion() override { return KESTRIN_APPLICATION_VERSION; }
    bool moreThanOneInstanceAllowed() override { return true; }

    void initialise (const juce::String& commandLine) override
    {
        juce::ignoreUnused (commandLine);

        juce::MessageManager::callAsync ([this] {
            auto arguments = getCommandLineParameterArray();

            if (arguments.isEmpty())
                std::cerr << "usage: <benchmark> <scratch folder> [options]\n";

            const auto folder = arguments[0];
            arguments.remove (0);

            // The framework would swallow an exception here and leave the process waiting.
            try
            {
                setApplicationReturnValue (folder.isEmpty() ? 2 : runBench (juce::File::getCurrentWorkingDirectory().getChildFile (folder), arguments));
            }
            catch (const std::exception& e)
            {
                std::cerr << "the benchmark failed: " << e.what() << "\n";
                setApplicationReturnValue (3);
            }

            std::cout.flush();

            quitter.quitFromTimer();
        });
    }

    void shutdown() override { quitter.stop(); }

private:
    QuitRepeater quitter;
};
