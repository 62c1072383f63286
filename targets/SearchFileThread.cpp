#include "targets/SearchFileThread.h"

#include "targets/DirectoryWalk.h"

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
    const bool wantFolders = whatToFind == juce::File::findDirectories;

    DirectoryWalk::walk (startFolder, recursive, [this, wantFolders] (const juce::File& entry, bool isFolder)
    {
        if (isFolder != wantFolders)
            return true;

        setStatusMessage (juce::String (entriesScanned));

        const auto name = entry.getFileName();

        for (auto& pattern : patterns)
        {
            if (name.matchesWildcard (pattern, true))
            {
                results.add (entry);
                break;
            }
        }

        ++entriesScanned;
        return ! threadShouldExit();
    });
}
