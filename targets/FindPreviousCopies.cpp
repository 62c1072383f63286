#include "targets/FindPreviousCopies.h"

#include "targets/SearchFileThreadInternalTimer.h"

int findPreviousCopies (juce::Array<juce::File>& results, int whatToFind, const juce::File& startFolder,
                        bool recursive, const juce::String& patternText)
{
    const auto before = results.size();

    SearchFileThread search (startFolder, results, whatToFind, recursive, patternText);

    // Usual searches end well within a second; the window is modal from the start but only shown
    // once a search takes longer, so that it does not flash.
    juce::Component::SafePointer<juce::AlertWindow> window (search.getAlertWindow());
    window->setAlpha (0.0f);

    SearchFileThread::InternalTimer reveal ([window, &search]
    {
        if (window != nullptr && search.getAlertWindow() != nullptr)
            window->setAlpha (1.0f);
    });
    reveal.startTimer (1000);

    search.runThread();
    reveal.stopTimer();

    return results.size() - before;
}
