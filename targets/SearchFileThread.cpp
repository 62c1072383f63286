#include "targets/SearchFileThread.h"

SearchFileThread::SearchFileThread (const juce::File& folder, juce::Array<juce::File>& resultList, int kind,
                                    bool searchSubFolders, const juce::String& patternText)
    : juce::ThreadWithProgressWindow ("Search for previously installed " + patternText + ", please wait",
                                      false, true, 10000),
      startFolder (folder),
      results (resultList),
      whatToFind (kind),
      recursive (searchSubFolders)
{
    patterns.addTokens (patternText, ";,", "\"'");
    patterns.trim();
    patterns.removeEmptyStrings();
}

SearchFileThread::~SearchFileThread() = default;

void SearchFileThread::run()
{
    for (const auto& entry : juce::RangedDirectoryIterator (startFolder, recursive, "*", whatToFind))
    {
        setStatusMessage (juce::String (entriesScanned));

        const auto name = entry.getFile().getFileName();

        for (auto& pattern : patterns)
        {
            if (name.matchesWildcard (pattern, true))
            {
                results.add (entry.getFile());
                break;
            }
        }

        ++entriesScanned;

        if (threadShouldExit())
            break;
    }
}
