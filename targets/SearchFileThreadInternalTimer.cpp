// SearchFileThread::InternalTimer, declared in targets/SearchFileThread.h.

#include "targets/SearchFileThread.h"

SearchFileThread::InternalTimer::InternalTimer (std::function<void()> callback)
    : onElapsed (std::move (callback))
{
}

SearchFileThread::InternalTimer::~InternalTimer()
{
    // No callback can arrive after destruction.
    stopTimer();
}

void SearchFileThread::InternalTimer::timerCallback()
{
    // Stopping first keeps the callback to a single call.
    stopTimer();
    onElapsed();
}
