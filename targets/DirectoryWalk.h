#pragma once

#include <juce_core/juce_core.h>

#include <functional>

// Visits the entries below a folder, depth first: a sub-folder's content right after the sub-folder
// itself, hidden entries included. It reads the entry types that the directory listing already
// carries instead of asking the file system about every entry, and builds an entry's full path only
// when the visitor asks for it, which makes a large search several times faster than the
// framework's iterator.
//
// Links (symbolic links, and on Windows junctions and other reparse points) are either followed,
// as the search for earlier copies does, or listed as entries of their own and never entered, as
// every walk over an installed item must: a link inside a library must not lead its removal into
// the user's own folders.
class DirectoryWalk
{
public:
    enum class Links
    {
        follow,
        list
    };
    enum class Kind
    {
        file,
        folder,
        link
    };

    struct Entry
    {
        const juce::String& folderPath;   // the full path of the folder being listed
        const juce::String& name;
        Kind kind;

        juce::File getFile() const;
    };

    // visit returns false to stop the walk.
    using Visitor = std::function<bool (const Entry&)>;

    struct Outcome
    {
        bool stopped = false;    // the visitor ended the walk
        bool complete = true;    // every folder on the way could be listed
    };

    static Outcome walk (const juce::File& folder, bool recursive, Links links, const Visitor& visit);
};
