// The plan: MainContentComponent::computeInstallPlan (declared in ui/MainContentComponent.h) and each
// target's share of it (declared in targets/PluginLocationInstaller.h).

#include "targets/FindPreviousCopies.h"
#include "targets/SearchFileThread.h"
#include "targets/PluginLocationInstaller.h"

#include <set>

DriveSpaceMap MainContentComponent::computeInstallPlan (juce::Array<juce::File>& directoriesToCreate,
                                                        juce::Array<juce::File>& filesToCreate,
                                                        juce::Array<juce::File>& filesToReplace, bool measureSpace)
{
    DriveSpaceMap driveSpace;

    forEachUsableTarget ([&] (PluginLocationInstaller& target) {
        target.planTarget (directoriesToCreate, filesToCreate, filesToReplace, measureSpace, driveSpace);
        return true;
    });

    return driveSpace;
}

bool MainContentComponent::forEachUsableTarget (const std::function<bool (PluginLocationInstaller&)>& visit)
{
    const auto n = targets.size();

    for (int i = 0; i < n; ++i)
    {
        auto* target = targets[i];

        // The 64-bit targets cannot be used on 32-bit Windows; their places still count in n.
        if (target->is64Bit() && ! host.operatingSystem64Bit)
            continue;

        // Once the quit has been asked for, no further target is planned (a run defers the quit,
        // so it never meets this).
        if (programEnding)
            break;

        setProgress ((float) i / (float) n);

        if (! visit (*target))
        {
            setProgress (1.0f);
            return false;
        }
    }

    setProgress (1.0f);
    return true;
}

void MainContentComponent::PluginLocationInstaller::planTarget (juce::Array<juce::File>& directoriesToCreate,
                                                                juce::Array<juce::File>& filesToCreate,
                                                                juce::Array<juce::File>& filesToReplace,
                                                                bool measureSpace, DriveSpaceMap& driveSpace)
{
    const auto folder = folderChooser.getCurrentFile();

    // A row without any folder is not installed; it adds nothing to the plan either.
    if (! installToggle.getToggleState() || folder == juce::File())
        return;

    if (! folder.isDirectory())
        directoriesToCreate.add (folder);

    const auto target = folder.getChildFile (getItemName());
    auto& space = driveSpace[DriveSpace::driveKey (target)];

    if (measureSpace && space.available == -1)
        space.available = DriveSpace::measureAvailable (target, owner->getHost());

    if (target.existsAsFile() || target.isDirectory() || target.isSymbolicLink())
    {
        filesToReplace.add (target);

        if (measureSpace)
            space.required += bytesToInstall() - bytesFreedByReplacing (target);
    }
    else
    {
        filesToCreate.add (target);

        if (measureSpace)
            space.required += bytesToInstall();
    }
}

juce::int64 MainContentComponent::PluginLocationInstaller::bytesToInstall()
{
    if (! installToggle.getToggleState())
        return 0;

    if (isArchiveFolder())
        return (juce::int64) owner->measureEntriesWithPrefix (getArchivePath());

    const auto index = owner->findEntryIndex (getArchivePath());
    return index >= 0 ? owner->getEntrySize (index) : 0;
}

juce::int64 MainContentComponent::PluginLocationInstaller::bytesFreedByReplacing (const juce::File& target)
{
    if (target.isSymbolicLink())
        return 0;

    if (! target.isDirectory())
        return target.getSize();

    // What the removal deletes: the whole bundle, or the library's own kinds of file.
    const auto patterns = SearchFileThread::parsePatterns (getFilePatterns());
    // The files the new copy will overwrite, by their path inside the item. Built only when a file
    // outside the patterns turns up, which is rare.
    std::unique_ptr<std::set<juce::String>> written;
    auto key = [] (const juce::String& path) {
        return juce::File::areFileNamesCaseSensitive() ? path : path.toLowerCase();
    };

    auto isWrittenAgain = [&] (const juce::File& file) {
        if (written == nullptr)
        {
            written = std::make_unique<std::set<juce::String>>();
            const auto prefix = getArchivePath();

            for (auto& name : owner->getEntryNames())
                if (name.startsWith (prefix) && ! name.endsWithChar ('/'))
                    written->insert (key (name.substring (prefix.length())));
        }

        return written->count (key (file.getRelativePathFrom (target).replaceCharacter ('\\', '/'))) > 0;
    };

    juce::int64 freed = 0;

    for (auto& file : listInstalledFiles (target, "*").files)
    {
        if (file.isSymbolicLink())
            continue;

        if (patterns.isEmpty() || SearchFileThread::matchesAny (file.getFileName(), patterns) || isWrittenAgain (file))
            freed += file.getSize();
    }

    return freed;
}
