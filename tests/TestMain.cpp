#include "app/QuitRepeater.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

// The tests run inside a real application object, so that message boxes, timers and nested
// modal loops behave as they do in the installer.
class TestApplication : public juce::JUCEApplication
{
public:
    const juce::String getApplicationName() override { return "KestrinTests"; }
    const juce::String getApplicationVersion() override { return KESTRIN_APPLICATION_VERSION; }
    bool moreThanOneInstanceAllowed() override { return true; }

    void initialise (const juce::String&) override
    {
        juce::MessageManager::callAsync ([this] {
            auto args = juce::JUCEApplicationBase::getCommandLineParameterArray();
            std::vector<std::string> storage { "kestrin_tests" };

            for (auto& arg : args)
                storage.push_back (arg.toStdString());

            std::vector<char*> argv;

            for (auto& s : storage)
                argv.push_back (s.data());

            int argc = (int) argv.size();
            testing::InitGoogleTest (&argc, argv.data());
            setApplicationReturnValue (RUN_ALL_TESTS());

            quitter.quitFromTimer();
        });
    }

    void shutdown() override { quitter.stop(); }

private:
    QuitRepeater quitter;
};

START_JUCE_APPLICATION (TestApplication)
