/*
 * Searches a folder tree on the window's worker thread for entries of one kind whose names match
 * any of several wildcard patterns, adding each match to the caller's list. The pattern text is
 * split once, in the constructor. run() walks with DirectoryWalk and records, for
 * walkedEverything(), whether the walk finished without being stopped.
 */
#include "targets/SearchFileThread.h"

// The window has no progress bar, only a Cancel button, and gives the thread 10000 ms to stop once
// cancelled.
SearchFileThread::SearchFileThread (const juce::File& folder, juce::Array<juce::File>& resultList, int kind,
                                    bool searchSubFolders, const juce::String& patternText, DirectoryWalk::Links linkHandling)
    : juce::ThreadWithProgressWindow ("Search for previously installed " + patternText + ", please wait",
                                      false, true, 10000),
      startFolder (folder),
      results (resultList),
      whatToFind (kind),
      recursive (searchSubFolders),
      patterns (parsePatterns (patternText)),
      links (linkHandling)
{
}

juce::StringArray SearchFileThread::parsePatterns (const juce::String& patternText)
{
    juce::StringArray patterns;
    // For "*.dll;;*.vst3 , " this gives "*.dll", "", "*.vst3 " and " ", which the next two steps
    // reduce to two patterns. An empty text leaves no pattern, so nothing matches.
    patterns.addTokens (patternText, ";,", "\"'");
    patterns.trim();
    patterns.removeEmptyStrings();
    return patterns;
}

bool SearchFileThread::matchesAny (const juce::String& name, const juce::StringArray& patterns)
{
    for (auto& pattern : patterns)
        if (name.matchesWildcard (pattern, true))
            return true;

    return false;
}

SearchFileThread::~SearchFileThread() = default;

void SearchFileThread::run()
{
    const bool wantFolders = whatToFind == juce::File::findDirectories;
    // The window reads the status text every 100 ms; writing it for every entry would only cost the
    // walk a lock and a string each time.
    constexpr int statusInterval = 64;

    const auto outcome = DirectoryWalk::walk (startFolder, recursive, links, [&] (const DirectoryWalk::Entry& entry) {
        // Entries of the other kind are passed over without being counted and without a check for
        // cancellation.
        if ((entry.kind == DirectoryWalk::Kind::folder) != wantFolders)
            return true;

        // Only wanted entries are counted, so the status shows at 0, 64, 128 of them.
        if (entriesScanned % statusInterval == 0)
            setStatusMessage (juce::String (entriesScanned));

        if (matchesAny (entry.name, patterns))
            results.add (entry.getFile());

        ++entriesScanned;
        // Returning false ends the walk once Cancel has been pressed.
        return ! threadShouldExit();
    });

    complete = outcome.complete && ! outcome.stopped;
}
