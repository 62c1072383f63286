#pragma once

#include "targets/SearchFileThread.h"

#include <functional>

// Calls its callback once, the first time it fires.
class SearchFileThread::InternalTimer : public juce::Timer
{
public:
    explicit InternalTimer (std::function<void()> onElapsed);
    ~InternalTimer() override;

    void timerCallback() override;

private:
    std::function<void()> onElapsed;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (InternalTimer)
};
