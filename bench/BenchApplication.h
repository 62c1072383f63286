#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <iostream>

// Runs a benchmark inside a running application, as the installer's own work runs: message boxes,
// search windows and pumps need the event loop. The benchmark gets the scratch folder named on the
// command line and returns the exit code.
int runBench (const juce::File& scratch);

class BenchApplication : public juce::JUCEApplication
{
public:
    const juce::String getApplicationName() override    { return "KestrinBench"; }
    const juce::String getApplicationVersion() override { return "1.0.0"; }
    bool moreThanOneInstanceAllowed() override           { return true; }

    void initialise (const juce::String& commandLine) override
    {
        juce::MessageManager::callAsync ([this, commandLine]
        {
            const auto folder = commandLine.trim().unquoted();

            if (folder.isEmpty())
                std::cerr << "usage: <benchmark> <scratch folder>\n";

            setApplicationReturnValue (folder.isEmpty() ? 2 : runBench (juce::File::getCurrentWorkingDirectory().getChildFile (folder)));
            std::cout.flush();

            // After nested loops the outer loop can sleep with the quit request unseen; asking
            // again from a repeating timer wakes it until it ends.
            quitter.startTimer (50);
        });
    }

    void shutdown() override { quitter.stopTimer(); }

private:
    struct Quitter : juce::Timer
    {
        void timerCallback() override { quit(); }
    };

    Quitter quitter;
};
