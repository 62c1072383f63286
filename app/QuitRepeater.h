#pragma once

#include <juce_events/juce_events.h>

// Asks the application to quit, and asks again from a timer until it does.
//
// On Linux a quit request can go unseen while the outer event loop sleeps in poll(); what gets it
// through depends on where it is asked from, as found by trial:
//   - quit(): after a box or another nested loop that the program's own work ran (the installer):
//     ask at once, then again from the timer;
//   - quitFromTimer(): from the callback that ran a whole suite of nested loops (the test and
//     benchmark mains), where a request asked at once is lost and, once posted, keeps the
//     framework from delivering any timer: the first request must come from the timer.
//
//     QuitRepeater quitRepeater;            // a member of the application
//     quitRepeater.quit();                  // instead of JUCEApplicationBase::quit()
//     quitRepeater.stop();                  // in shutdown()
class QuitRepeater : private juce::Timer
{
public:
    ~QuitRepeater() override;

    void quit();
    void quitFromTimer();
    void stop();

private:
    void timerCallback() override;
};
