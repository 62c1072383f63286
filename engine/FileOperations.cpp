// MainContentComponent::PluginLocationInstaller's file operations, declared in
// targets/PluginLocationInstaller.h: creating the folder, removing the earlier copy, writing the new one.

#include "engine/InstallerDialogs.h"
#include "engine/StagedItem.h"
#include "targets/DirectoryWalk.h"
#include "targets/FindPreviousCopies.h"
#include "targets/PluginLocationInstaller.h"

namespace
{
    // More files than this below a folder the installer is about to delete means the folder is not
    // the one it installed: it refuses rather than delete someone's data.
    constexpr int safetyLimit = 150;

    // What juce::File::setReadOnly (false, true) does, without following a link anywhere: a link
    // inside a bundle or library must not lead to unmarking the user's own files elsewhere.
    void clearReadOnlyWithin (const juce::File& folder)
    {
        DirectoryWalk::walk (folder, true, DirectoryWalk::Links::list, [] (const DirectoryWalk::Entry& entry) {
            if (entry.kind != DirectoryWalk::Kind::link)
                entry.getFile().setReadOnly (false, false);

            return true;
        });

        folder.setReadOnly (false, false);
    }
}

bool MainContentComponent::PluginLocationInstaller::createFolderWithRecovery (const juce::File& folder)
{
    auto result = juce::Result::ok();

    return InstallerDialogs::retryUntilDone ([&] { return (result = folder.createDirectory()).wasOk(); },
                                             [&] { return InstallerDialogs::couldNotCreateDirectory + folder.getFullPathName()
                                                          + "\n" + result.getErrorMessage(); })
           != InstallerDialogs::Outcome::cancelled;
}

bool MainContentComponent::PluginLocationInstaller::removeExistingTarget()
{
    const auto target = targetFile();
    const auto patterns = getFilePatterns();

    owner->showStatus ("Remove File: " + target.getFullPathName());

    // A link in the item's place goes as a link, whatever it points at.
    if (target.existsAsFile() || target.isSymbolicLink())
    {
        owner->showStatus ("Remove Single File: " + target.getFullPathName());

        return InstallerDialogs::retryUntilDone ([&] { return target.deleteFile(); },
                                                 [&] { return InstallerDialogs::couldNotRemoveFile + target.getFullPathName(); })
               != InstallerDialogs::Outcome::cancelled;
    }

    if (! target.isDirectory())
        return true;

    owner->showStatus ("Remove Folder: " + target.getFullPathName());

    // A count that is not the whole truth (cancelled, or a folder that could not be read) is refused
    // like one above the limit: deleting on its strength could take what it did not see.
    if (patterns.isNotEmpty())
    {
        owner->showStatus ("Delete/Replace Files");

        const auto matching = listInstalledFiles (target, patterns);

        if (! matching.complete || matching.files.size() > safetyLimit)
        {
            InstallerDialogs::internalError (57846, "\n" + target.getFullPathName());
            return false;
        }

        if (! matching.files.isEmpty())
            clearReadOnlyWithin (target);

        for (auto& file : matching.files)
            file.deleteFile();
    }

    const auto remaining = listInstalledFiles (target, "*");

    if (patterns.isNotEmpty())
    {
        if (remaining.complete && remaining.files.isEmpty())
        {
            owner->showStatus ("Delete Empty Folder " + target.getFullPathName());
            target.deleteRecursively();
        }
    }
    else if (! remaining.complete || remaining.files.size() > safetyLimit)
    {
        InstallerDialogs::internalError (82468, "\n" + target.getFullPathName());
        return false;
    }

    if (target.isDirectory())
        clearReadOnlyWithin (target);

    if (patterns.isNotEmpty())
        return true;

    return InstallerDialogs::retryUntilDone ([&] { return target.deleteRecursively(); },
                                             [&] { return InstallerDialogs::couldNotRemoveDirectory + target.getFullPathName(); })
           != InstallerDialogs::Outcome::cancelled;
}

MainContentComponent::PluginLocationInstaller::Staging
MainContentComponent::PluginLocationInstaller::stageNewCopy (juce::String& error)
{
    const auto target = targetFile();
    auto staged = std::make_unique<StagedItem> (target, isArchiveFolder());

    if (isArchiveFolder())
    {
        const auto created = staged->createFolder();

        if (created.failed())
        {
            error = created.getErrorMessage();
            return Staging::folderFailed;
        }

        // A plugin bundle reaches the disk file by file, like a plugin file, before it takes its
        // place; the thousands of small files of a library are left to the system, as unzip does.
        const auto unpacked = owner->extractFolderEntries (getArchivePath(), staged->getLocation(), getFilePatterns().isEmpty());

        if (unpacked.damaged)
            return Staging::damaged;

        if (unpacked.error.isNotEmpty())
        {
            error = unpacked.error;
            return Staging::failed;
        }
    }
    else
    {
        const auto index = owner->findEntryIndex (getArchivePath());

        if (index < 0)
            return Staging::missing;

        switch (owner->writeEntryToFile (index, staged->getLocation(), true))
        {
            case EntryCopy::copied:
                break;

            case EntryCopy::damaged:
                InstallerDialogs::internalError (42568, "\n" + target.getFullPathName());
                return Staging::damaged;

            case EntryCopy::writeFailed:
                return Staging::failed;
        }
    }

    newCopy = std::move (staged);
    return Staging::ready;
}

bool MainContentComponent::PluginLocationInstaller::writeSingleFile()
{
    const auto target = targetFile();
    auto staging = Staging::ready;

    // A copy that could not be written or moved into place is written afresh on Retry.
    const auto outcome = InstallerDialogs::retryUntilDone ([&] {
        juce::String ignored;

        if (newCopy == nullptr)
            staging = stageNewCopy (ignored);

        // Nothing a retry could mend: the payload lacks the entry, or carries it damaged.
        if (staging == Staging::missing || staging == Staging::damaged)
            return true;

        const auto committed = newCopy != nullptr && newCopy->commit().isEmpty();
        newCopy.reset();
        return committed;
    }, [&] { return InstallerDialogs::couldNotCreateFile + target.getFullPathName(); });

    if (staging == Staging::missing)
    {
        InstallerDialogs::internalError (42568, "\n" + target.getFullPathName());
        return true;
    }

    return staging != Staging::damaged && outcome != InstallerDialogs::Outcome::cancelled;
}

bool MainContentComponent::PluginLocationInstaller::writeFolder()
{
    const auto target = targetFile();
    juce::String error;

    if (newCopy == nullptr)
    {
        auto staging = Staging::ready;

        const auto outcome = InstallerDialogs::retryUntilDone ([&] { return (staging = stageNewCopy (error)) != Staging::folderFailed; },
                                                               [&] { return InstallerDialogs::couldNotCreateDirectory + target.getFullPathName()
                                                                            + "\n" + error; });

        if (outcome == InstallerDialogs::Outcome::cancelled || staging == Staging::damaged)
            return false;

        if (outcome == InstallerDialogs::Outcome::ignored)
            return true;
    }

    if (newCopy != nullptr)
        error = newCopy->commit();

    newCopy.reset();

    if (error.isNotEmpty())
        juce::AlertWindow::showMessageBox (juce::MessageBoxIconType::InfoIcon, "Error",
                                           "Could not create:\n" + target.getFullPathName() + "\n" + error, "OK", nullptr);

    if (target.isDirectory() && ! target.isSymbolicLink())
        target.setReadOnly (true, false);

    return true;
}
