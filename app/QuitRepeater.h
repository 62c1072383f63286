#pragma once

#include <juce_events/juce_events.h>

// Asks the application to quit from a timer, and keeps asking until it does.
//
// On Linux a quit asked for directly from a callback that has run nested modal loops (a message
// box, a run of the wizard, the whole test suite) can go unseen while the outer loop sleeps in
// poll(); asked from a timer, it reaches the outer loop. The installer, the test suite and the
// benchmarks all end this way:
//
//     QuitRepeater quitRepeater;            // a member of the application
//     quitRepeater.quit();                  // instead of JUCEApplicationBase::quit()
//     quitRepeater.stop();                  // in shutdown()
class QuitRepeater : private juce::Timer
{
public:
    ~QuitRepeater() override;

    void quit();
    void stop();

private:
    void timerCallback() override;
};
