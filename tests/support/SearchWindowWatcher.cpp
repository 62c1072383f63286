/*
 * Polls the front modal alert every millisecond and hands each new search window to the callback
 * once.
 */
#include "support/SearchWindowWatcher.h"

#include "support/TestHelpers.h"

SearchWindowWatcher::SearchWindowWatcher (std::function<void (juce::AlertWindow&)> callback)
    : onWindow (std::move (callback))
{
    startTimer (1);
}

SearchWindowWatcher::~SearchWindowWatcher()
{
    stopTimer();
}

void SearchWindowWatcher::timerCallback()
{
    auto* window = frontAlertWindow();

    if (window != nullptr && window != last.getComponent() && window->getName().startsWith ("Search for"))
    {
        // A SafePointer goes null when its window is deleted, so a later window is never mistaken
        // for this one.
        last = window;
        onWindow (*window);
    }
}
