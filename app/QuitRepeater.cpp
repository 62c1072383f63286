/*
 * quit() asks at once and then every 50 ms from the timer; quitFromTimer() leaves every request to
 * the timer; stop() ends the asking.
 */
#include "app/QuitRepeater.h"

namespace
{
    constexpr int askAgainMilliseconds = 50;
}

QuitRepeater::~QuitRepeater()
{
    stopTimer();
}

void QuitRepeater::quit()
{
    juce::JUCEApplicationBase::quit();
    startTimer (askAgainMilliseconds);
}

void QuitRepeater::quitFromTimer()
{
    startTimer (askAgainMilliseconds);
}

void QuitRepeater::stop()
{
    stopTimer();
}

void QuitRepeater::timerCallback()
{
    juce::JUCEApplicationBase::quit();
}
