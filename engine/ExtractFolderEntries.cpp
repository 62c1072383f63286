// MainContentComponent::extractFolderEntries, declared in ui/MainContentComponent.h: unpacking a
// bundle or library from the payload.

#include "engine/InstallerDialogs.h"
#include "engine/RealLocation.h"
#include "ui/MainContentComponent.h"

#if JUCE_WINDOWS
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#endif

namespace
{
    bool isInside (const juce::File& file, const juce::File& folder)
    {
        return file == folder || file.isAChildOf (folder);
    }

    // An entry name that would leave the destination: an absolute name, a drive, or a ".." step.
    bool escapes (const juce::String& relative)
    {
        if (relative.startsWithChar ('/') || relative.startsWithChar ('\\') || relative.containsChar (':'))
            return true;

        auto parts = juce::StringArray::fromTokens (relative, "/\\", "");
        return parts.contains ("..");
    }

    juce::File nearestExisting (juce::File f)
    {
        while (! f.exists() && f.getParentDirectory() != f)
            f = f.getParentDirectory();

        return f;
    }

    // The link keeps the archive's relative text, so that it still points at the right place once
    // the unpacked item has been moved to where it belongs.
    bool createRelativeLink (const juce::File& link, const juce::String& relativeTarget, bool toFolder)
    {
#if JUCE_WINDOWS
        const auto nativeTarget = relativeTarget.replaceCharacter ('/', '\\');
        return CreateSymbolicLinkW (link.getFullPathName().toWideCharPointer(), nativeTarget.toWideCharPointer(),
                                    toFolder ? SYMBOLIC_LINK_FLAG_DIRECTORY : 0)
               != FALSE;
#else
        juce::ignoreUnused (toFolder);
        return juce::File::createSymbolicLink (link, relativeTarget, false);
#endif
    }
}

MainContentComponent::Unpacked MainContentComponent::extractFolderEntries (const juce::String& prefix, const juce::File& destination,
                                                                           bool syncToDisk)
{
    // Entries come folder by folder, so the last folder found to lie inside is usually the next one's too.
    juce::File lastCheckedFolder;
    const auto realDestination = RealLocation::of (destination);

    auto refused = [&] (const juce::String& name) -> Unpacked {
        return { "Refused to write outside " + destination.getFullPathName() + ": " + name, false };
    };

    for (int i = 0; i < payloadZip->getNumEntries(); ++i)
    {
        const auto* entry = payloadZip->getEntry (i);

        if (! entry->filename.startsWith (prefix))
            continue;

        auto relative = entry->filename.substring (prefix.length());

        if (relative.isEmpty())
            continue;

        const bool isFolder = relative.endsWithChar ('/') || relative.endsWithChar ('\\');

        if (isFolder)
            relative = relative.dropLastCharacters (1);

        if (relative.startsWithChar ('/') || relative.startsWithChar ('\\'))
            relative = relative.substring (1);

        const auto target = destination.getChildFile (relative.replaceCharacter ('\\', '/'));

        if (escapes (relative) || ! isInside (target, destination))
            return refused (entry->filename);

        // The name stays inside; the folder it leads through must too, whatever links lie on the way.
        const auto parent = nearestExisting (target.getParentDirectory());

        if (parent != lastCheckedFolder)
        {
            if (! RealLocation::liesWithinResolved (parent, realDestination))
                return refused (entry->filename);

            lastCheckedFolder = parent;
        }

        if (isFolder)
        {
            const auto result = target.createDirectory();

            if (result.failed())
                return { target.getFullPathName() + "\n" + result.getErrorMessage(), false };

            continue;
        }

        if (entry->isSymbolicLink)
        {
            juce::MemoryOutputStream text;

            if (copyVerifiedEntry (i, text) != EntryCopy::copied)
            {
                InstallerDialogs::internalError (553565732, {});
                return { "Damaged entry: " + entry->filename, true };
            }

            const auto linkTarget = target.getParentDirectory().getChildFile (text.toString());

            if (! isInside (linkTarget, destination) || target.exists() || target.isSymbolicLink()
                || ! createRelativeLink (target, text.toString(), linkTarget.isDirectory()))
                return { "Failed to create symbolic link: " + target.getFullPathName(), false };

            continue;
        }

        const auto written = writeEntryToFile (i, target, syncToDisk);

        if (written == EntryCopy::damaged)
        {
            target.deleteFile();
            InstallerDialogs::internalError (553565732, {});
            return { "Damaged entry: " + entry->filename, true };
        }

        if (written != EntryCopy::copied)
        {
            target.deleteFile();
            return { "Could not create:\n" + target.getFullPathName(), false };
        }
    }

    return {};
}
