#pragma once

#include <juce_core/juce_core.h>

#include <functional>

// Visits the entries below a folder, depth first: a sub-folder's content right after the sub-folder
// itself, hidden entries included, linked folders followed. On POSIX systems it reads the entry
// types that the directory listing already carries instead of asking the file system about every
// entry, which makes a large search several times faster than the framework's iterator; on
// Windows the framework's iterator gets the same facts from the listing, and serves.
class DirectoryWalk
{
public:
    // visit (entry, isFolder) returns false to stop the walk.
    using Visitor = std::function<bool (const juce::File& entry, bool isFolder)>;

    // Returns false when visit stopped the walk.
    static bool walk (const juce::File& folder, bool recursive, const Visitor& visit);
};
