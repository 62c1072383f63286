#include "targets/FindPreviousCopies.h"

#include "targets/SearchFileThread.h"

namespace
{
    // The framework gives the window's only button Return and Escape as shortcuts and lets Return
    // click a lone button, so the Return that pressed "I Agree" could cancel a search whose window
    // is not even visible yet. The window's own button is retired (a disabled button ignores
    // clicks triggered by keys) and a twin that only a click can press takes its place.
    class ClickOnlyCancel
    {
    public:
        explicit ClickOnlyCancel (juce::AlertWindow& window)
        {
            for (auto* child : window.getChildren())
            {
                if (auto* original = dynamic_cast<juce::TextButton*> (child))
                {
                    button.setButtonText (original->getButtonText());
                    button.setBounds (original->getBounds());
                    original->setEnabled (false);
                    original->setVisible (false);
                    break;
                }
            }

            juce::Component::SafePointer<juce::AlertWindow> safeWindow (&window);
            button.setWantsKeyboardFocus (false);
            button.onClick = [safeWindow] {
                if (safeWindow != nullptr)
                    safeWindow->exitModalState (0);
            };
            window.addAndMakeVisible (button);
        }

    private:
        juce::TextButton button;
    };

    struct Search
    {
        int found = 0;
        bool complete = false;
    };

    Search search (juce::Array<juce::File>& results, int whatToFind, const juce::File& startFolder, bool recursive,
                   const juce::String& patternText, DirectoryWalk::Links links)
    {
        const auto before = results.size();

        // Declared first so that it outlives the window it sits in.
        std::unique_ptr<ClickOnlyCancel> cancel;
        SearchFileThread thread (startFolder, results, whatToFind, recursive, patternText, links);

        // Usual searches end well within a second; the window is modal from the start but only shown
        // once a search takes longer, so that it does not flash.
        juce::Component::SafePointer<juce::AlertWindow> window (thread.getAlertWindow());
        window->setAlpha (0.0f);
        cancel = std::make_unique<ClickOnlyCancel> (*window);

        SearchFileThread::InternalTimer reveal ([window, &thread] {
            if (window != nullptr && thread.getAlertWindow() != nullptr)
                window->setAlpha (1.0f);
        });
        reveal.startTimer (1000);

        // The framework's modal run notices a finished worker only at its next 100 ms check, a wait
        // every short search would pay; this loop ends as soon as the worker is done or the window
        // has been closed. Once the program is quitting, the event loop returns at once, so the
        // search ends as if cancelled rather than spin.
        thread.launchThread();

        while (thread.isThreadRunning() && window != nullptr && window->isCurrentlyModal (false))
            if (! juce::MessageManager::getInstance()->runDispatchLoopUntil (5))
                break;

        reveal.stopTimer();

        if (window != nullptr)
        {
            window->exitModalState (1);
            window->setVisible (false);
        }

        // Asks a worker that is still going to stop, and waits for it.
        thread.stopThread (10000);
        return { results.size() - before, thread.walkedEverything() };
    }
}

int findPreviousCopies (juce::Array<juce::File>& results, int whatToFind, const juce::File& startFolder,
                        bool recursive, const juce::String& patternText)
{
    return search (results, whatToFind, startFolder, recursive, patternText, DirectoryWalk::Links::follow).found;
}

InstalledFiles listInstalledFiles (const juce::File& item, const juce::String& patternText)
{
    InstalledFiles listing;
    listing.complete = search (listing.files, juce::File::findFiles, item, true, patternText, DirectoryWalk::Links::list).complete;
    return listing;
}
