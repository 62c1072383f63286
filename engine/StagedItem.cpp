/*
 * Stages a new copy of a target beside it under a hidden, random name, then lets commit put it in
 * place. A file replaces the target, and a folder is moved in whole or merged entry by entry into
 * an existing folder. Until commit succeeds, the destructor removes the staged item, so an
 * abandoned copy never outlives the object. removeLeftovers clears the staged items and earlier
 * temporary files that killed runs left behind. setHidden marks the staged item hidden on Windows
 * and clears the mark once it takes the target's name.
 */
#include "StagedItem.h"

#include "engine/RealLocation.h"
#include "targets/DirectoryWalk.h"

#if JUCE_WINDOWS
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#endif

namespace
{
    // The constructor's names and removeLeftovers' matching both rely on this ending, so changing
    // it orphans items staged with the old one.
    const juce::String stagedEnding (".kestrin-partial");

    juce::String stagedPrefix (const juce::String& itemName)
    {
        // For target "Synth.vst3" this gives ".Synth.vst3-", so the full staged name is
        // ".Synth.vst3-" + hex digits + ".kestrin-partial".
        return "." + itemName + "-";
    }

    // A staged folder goes with its contents; a link, whatever it points at, goes as a link.
    void removeStaged (const juce::File& item)
    {
        if (item.isDirectory() && ! item.isSymbolicLink())
            item.deleteRecursively();
        else
            item.deleteFile();
    }
}

StagedItem::StagedItem (const juce::File& targetFile, bool isFolder)
    : target (targetFile),
      folder (isFolder)
{
    // The name is only chosen here; nothing exists on disk until a writer or createFolder makes
    // it. A random 64-bit number keeps two stagings of the same target apart.
    location = target.getSiblingFile (stagedPrefix (target.getFileName())
                                      + juce::String::toHexString (juce::Random::getSystemRandom().nextInt64())
                                      + stagedEnding);
}

StagedItem::~StagedItem()
{
    // committed is set only where the whole staged item moved to the target, so any earlier return
    // leaves it for removal here.
    if (! committed)
        removeStaged (location);
}

juce::Result StagedItem::createFolder()
{
    auto result = location.createDirectory();

    if (result.wasOk())
        setHidden (location, true);

    return result;
}

juce::String StagedItem::commit()
{
    if (! folder)
    {
        // The framework's move falls back to deleting an empty folder in the way; a folder is no file
        // to replace.
        if (target.isDirectory() || ! location.replaceFileIn (target))
            return "Could not move " + location.getFullPathName() + " to " + target.getFullPathName();

        committed = true;
        // The moved item keeps the hidden mark it was staged with, and this clears it under the
        // target's name.
        setHidden (target, false);
        return {};
    }

    // A dangling link is not seen by exists, so isSymbolicLink makes sure nothing at all occupies
    // the place before the folder moves in.
    if (! target.exists() && ! target.isSymbolicLink())
    {
        if (! location.moveFileTo (target))
            return "Could not move " + location.getFullPathName() + " to " + target.getFullPathName();

        committed = true;
        setHidden (target, false);
        return {};
    }

    if (target.isSymbolicLink() || ! target.isDirectory())
        return "Refused to write outside " + target.getFullPathName() + ": it is no longer a folder";

    // committed stays false on this path, so the destructor removes the staged folder and whatever
    // was not moved out of it.
    return moveEntriesInto (location, target);
}

juce::String StagedItem::moveEntriesInto (const juce::File& from, const juce::File& into)
{
    // The destination must still be the folder it was: a folder swapped for a link in the meantime
    // would carry the new files somewhere else.
    if (! RealLocation::liesWithin (into, target))
        return "Refused to write outside " + target.getFullPathName() + ": " + into.getFullPathName();

    // Entries are split so that every plain entry is placed before any subfolder is merged.
    juce::Array<juce::File> folders, others;

    DirectoryWalk::walk (from, false, DirectoryWalk::Links::list, [&] (const DirectoryWalk::Entry& entry) {
        (entry.kind == DirectoryWalk::Kind::folder ? folders : others).add (entry.getFile());
        return true;
    });

    for (auto& file : others)
    {
        const auto destination = into.getChildFile (file.getFileName());

        // A folder standing where a file should go fails rather than being replaced.
        if (destination.isDirectory() || ! file.replaceFileIn (destination))
            return "Could not create:\n" + destination.getFullPathName();
    }

    for (auto& sub : folders)
    {
        const auto destination = into.getChildFile (sub.getFileName());

        if (destination.isSymbolicLink())
            return "Refused to write outside " + target.getFullPathName() + ": " + destination.getFullPathName();

        if (! destination.exists())
        {
            // An absent destination takes the whole subfolder in one move; an existing one is
            // merged through the recursion below.
            if (! sub.moveFileTo (destination))
                return "Could not create:\n" + destination.getFullPathName();

            continue;
        }

        if (! destination.isDirectory())
            return "Could not create:\n" + destination.getFullPathName();

        // Each level repeats the liesWithin check against target. The first error is returned as
        // it is, and entries already moved stay where they were moved.
        const auto error = moveEntriesInto (sub, destination);

        if (error.isNotEmpty())
            return error;
    }

    return {};
}

void StagedItem::removeLeftovers (const juce::File& target)
{
    const auto name = target.getFileName();
    const auto prefix = stagedPrefix (name);
    // For target "P.dll" this is the pattern ".P_temp*.dll", which matches ".P_temp1a2b.dll".
    const auto earlierTemporary = "." + target.getFileNameWithoutExtension() + "_temp*" + target.getFileExtension();
    juce::Array<juce::File> leftovers;

    DirectoryWalk::walk (target.getParentDirectory(), false, DirectoryWalk::Links::list, [&] (const DirectoryWalk::Entry& entry) {
        // Staged items match by prefix and ending whatever their kind, while temporary-file
        // matches are never folders. Case sensitivity follows the file system.
        if ((entry.name.startsWith (prefix) && entry.name.endsWith (stagedEnding))
            || (entry.kind != DirectoryWalk::Kind::folder && entry.name.matchesWildcard (earlierTemporary, ! juce::File::areFileNamesCaseSensitive())))
            leftovers.add (entry.getFile());

        return true;
    });

    // Leftovers are collected during the walk and removed only afterwards, so the walk never meets
    // entries being deleted.
    for (auto& leftover : leftovers)
        removeStaged (leftover);
}

void StagedItem::setHidden ([[maybe_unused]] const juce::File& file, [[maybe_unused]] bool hidden)
{
#if JUCE_WINDOWS
    const auto path = file.getFullPathName().toWideCharPointer();
    const auto attributes = GetFileAttributesW (path);

    // Only the hidden bit changes and every other attribute is kept; a path whose attributes
    // cannot be read is left alone.
    if (attributes != INVALID_FILE_ATTRIBUTES)
        SetFileAttributesW (path, hidden ? (attributes | FILE_ATTRIBUTE_HIDDEN) : (attributes & ~(DWORD) FILE_ATTRIBUTE_HIDDEN));
#endif
}
