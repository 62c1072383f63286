#pragma once

#include "targets/DirectoryWalk.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// Walks a folder tree on a worker thread behind a modal window with a "Cancel" button, appending
// every entry whose name matches one of the patterns to the caller's list. The window shows how
// many entries have been examined.
class SearchFileThread : public juce::ThreadWithProgressWindow
{
public:
    // Calls its callback once, the first time it fires: it reveals a search window that has been
    // waiting invisibly for a second (targets/SearchFileThreadInternalTimer.cpp).
    class InternalTimer : public juce::Timer
    {
    public:
        explicit InternalTimer (std::function<void()> onElapsed);
        ~InternalTimer() override;

        void timerCallback() override;

    private:
        std::function<void()> onElapsed;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (InternalTimer)
    };

    // whatToFind: juce::File::findDirectories or juce::File::findFiles. patternText: wildcards
    // separated by ";" or ",". With links listed rather than followed, a link counts as a file.
    SearchFileThread (const juce::File& startFolder, juce::Array<juce::File>& results, int whatToFind,
                      bool recursive, const juce::String& patternText,
                      DirectoryWalk::Links links = DirectoryWalk::Links::follow);
    ~SearchFileThread() override;

    void run() override;

    // The patterns of a pattern text: split at ";" and "," outside quotes, trimmed, empty ones dropped.
    static juce::StringArray parsePatterns (const juce::String& patternText);

    // True when the name matches one of the patterns, ignoring case.
    static bool matchesAny (const juce::String& name, const juce::StringArray& patterns);

    // True once the walk has ended having listed every folder on its way, without a stop request.
    bool walkedEverything() const noexcept { return complete; }

private:
    int entriesScanned = 0;
    juce::File startFolder;
    juce::Array<juce::File>& results;
    int whatToFind;
    bool recursive;
    juce::StringArray patterns;
    DirectoryWalk::Links links;
    std::atomic<bool> complete { false };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SearchFileThread)
};
