/*
 * Starts its timer only when isRunningUnderWine finds Wine's export in ntdll, a check made once
 * and cached in a static. Each tick paints every peer's pending areas at once.
 */
#include "app/WineRepaintPump.h"

#if JUCE_WINDOWS
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#endif

WineRepaintPump::WineRepaintPump (int intervalMs)
{
    // Elsewhere no timer runs and the object does nothing.
    if (isRunningUnderWine())
        startTimer (intervalMs);
}

WineRepaintPump::~WineRepaintPump()
{
    stopTimer();
}

bool WineRepaintPump::isRunningUnderWine()
{
#if JUCE_WINDOWS
    // Wine's ntdll exports this; no Windows release does.
    static const bool underWine = [] {
        auto ntdll = ::GetModuleHandleA ("ntdll.dll");
        return ntdll != nullptr && ::GetProcAddress (ntdll, "wine_get_version") != nullptr;
    }();
    return underWine;
#else
    return false;
#endif
}

void WineRepaintPump::timerCallback()
{
    for (int i = juce::ComponentPeer::getNumPeers(); --i >= 0;)
        if (auto* peer = juce::ComponentPeer::getPeer (i))
            peer->performAnyPendingRepaintsNow();
}
