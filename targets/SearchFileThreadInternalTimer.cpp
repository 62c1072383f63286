#include "targets/SearchFileThreadInternalTimer.h"

SearchFileThread::InternalTimer::InternalTimer (std::function<void()> callback)
    : onElapsed (std::move (callback))
{
}

SearchFileThread::InternalTimer::~InternalTimer()
{
    stopTimer();
}

void SearchFileThread::InternalTimer::timerCallback()
{
    stopTimer();
    onElapsed();
}
