#include "engine/InstallerDialogs.h"
#include "engine/SafeFileWriter.h"
#include "ui/MainContentComponent.h"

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
}

juce::String MainContentComponent::extractFolderEntries (const juce::String& prefix, const juce::File& destination)
{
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
            return "Refused to write outside " + destination.getFullPathName() + ": " + entry->filename;

        if (isFolder)
        {
            const auto result = target.createDirectory();

            if (result.failed())
                return target.getFullPathName() + "\n" + result.getErrorMessage();

            continue;
        }

        juce::MemoryBlock data;

        if (! readVerifiedEntry (entry->filename, data))
        {
            // A damaged entry is never written: it counts like one that cannot be opened.
            InstallerDialogs::internalError (553565732, {});
            continue;
        }

        if (entry->isSymbolicLink)
        {
            const auto linkTarget = target.getParentDirectory().getChildFile (data.toString());

            if (! isInside (linkTarget, destination)
                || (target.exists() && ! target.isSymbolicLink())
                || ! linkTarget.createSymbolicLink (target, true))
                return "Failed to create symbolic link: " + target.getFullPathName();

            continue;
        }

        if (! SafeFileWriter::write (target, data))
            return "Could not create:\n" + target.getFullPathName();
    }

    return {};
}
