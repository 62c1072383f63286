#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

// The tests run inside a real application object, so that message boxes, timers and nested
// modal loops behave as they do in the installer.
class TestApplication : public juce::JUCEApplication
{
public:
    const juce::String getApplicationName() override    { return "KestrinTests"; }
    const juce::String getApplicationVersion() override { return "1.0.0"; }
    bool moreThanOneInstanceAllowed() override           { return true; }

    void initialise (const juce::String&) override
    {
        juce::MessageManager::callAsync ([this]
        {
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

            // After the nested loops the tests ran, the outer loop can sleep in poll() with the quit
            // request unseen; asking again from a repeating timer wakes it until it ends.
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

START_JUCE_APPLICATION (TestApplication)
