#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Walks a folder tree on a worker thread behind a modal window with a "Cancel" button, appending
// every entry whose name matches one of the patterns to the caller's list. The window shows how
// many entries have been examined.
class SearchFileThread : public juce::ThreadWithProgressWindow
{
public:
    class InternalTimer;

    // whatToFind: juce::File::findDirectories or juce::File::findFiles. patternText: wildcards
    // separated by ";" or ",".
    SearchFileThread (const juce::File& startFolder, juce::Array<juce::File>& results, int whatToFind,
                      bool recursive, const juce::String& patternText);
    ~SearchFileThread() override;

    void run() override;

private:
    int entriesScanned = 0;
    juce::File startFolder;
    juce::Array<juce::File>& results;
    int whatToFind;
    bool recursive;
    juce::StringArray patterns;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SearchFileThread)
};
