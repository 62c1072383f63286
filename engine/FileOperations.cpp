#include "engine/InstallerDialogs.h"
#include "engine/SafeFileWriter.h"
#include "targets/FindPreviousCopies.h"
#include "targets/PluginLocationInstaller.h"

namespace
{
    // More files than this below a folder the installer is about to delete means the folder is not
    // the one it installed: it refuses rather than delete someone's data.
    constexpr int safetyLimit = 150;
}

bool MainContentComponent::PluginLocationInstaller::createFolderWithRecovery (const juce::File& folder)
{
    for (;;)
    {
        const auto result = folder.createDirectory();

        if (result.wasOk())
            return true;

        switch (InstallerDialogs::askRecovery (InstallerDialogs::couldNotCreateDirectory + folder.getFullPathName()
                                               + "\n" + result.getErrorMessage()))
        {
            case InstallerDialogs::Recovery::retry:  continue;
            case InstallerDialogs::Recovery::ignore: return true;
            case InstallerDialogs::Recovery::cancel: return false;
        }
    }
}

bool MainContentComponent::PluginLocationInstaller::removeExistingTarget()
{
    const auto target = targetFile();
    const auto patterns = getFilePatterns();

    owner->showStatus ("Remove File: " + target.getFullPathName());

    if (target.existsAsFile())
    {
        owner->showStatus ("Remove Single File: " + target.getFullPathName());

        for (;;)
        {
            if (target.deleteFile())
                return true;

            switch (InstallerDialogs::askRecovery (InstallerDialogs::couldNotRemoveFile + target.getFullPathName()))
            {
                case InstallerDialogs::Recovery::retry:  continue;
                case InstallerDialogs::Recovery::ignore: return true;
                case InstallerDialogs::Recovery::cancel: return false;
            }
        }
    }

    if (! target.isDirectory())
        return true;

    owner->showStatus ("Remove Folder: " + target.getFullPathName());

    if (patterns.isNotEmpty())
    {
        owner->showStatus ("Delete/Replace Files");

        juce::Array<juce::File> matching;
        const auto m = findPreviousCopies (matching, juce::File::findFiles, target, true, patterns);

        if (m > safetyLimit)
        {
            InstallerDialogs::internalError (57846, "\n" + target.getFullPathName());
            return false;
        }

        if (m > 0)
            target.setReadOnly (false, true);

        for (auto& file : matching)
            file.deleteFile();
    }

    juce::Array<juce::File> remaining;
    const auto r = findPreviousCopies (remaining, juce::File::findFiles, target, true, "*");

    if (patterns.isNotEmpty())
    {
        if (r == 0)
        {
            owner->showStatus ("Delete Empty Folder " + target.getFullPathName());
            target.deleteRecursively();
        }

        return true;
    }

    if (r > safetyLimit)
    {
        InstallerDialogs::internalError (82468, "\n" + target.getFullPathName());
        return false;
    }

    target.setReadOnly (false, true);

    for (;;)
    {
        if (target.deleteRecursively())
            return true;

        switch (InstallerDialogs::askRecovery (InstallerDialogs::couldNotRemoveDirectory + target.getFullPathName()))
        {
            case InstallerDialogs::Recovery::retry:  continue;
            case InstallerDialogs::Recovery::ignore: return true;
            case InstallerDialogs::Recovery::cancel: return false;
        }
    }
}

bool MainContentComponent::PluginLocationInstaller::writeSingleFile()
{
    const auto target = targetFile();
    juce::MemoryBlock data;

    // A damaged entry counts as one that cannot be opened: a damaged plugin is never written.
    if (! owner->readVerifiedEntry (getArchivePath(), data))
    {
        InstallerDialogs::internalError (42568, "\n" + target.getFullPathName());
        return true;
    }

    for (;;)
    {
        if (SafeFileWriter::write (target, data))
            return true;

        switch (InstallerDialogs::askRecovery (InstallerDialogs::couldNotCreateFile + target.getFullPathName()))
        {
            case InstallerDialogs::Recovery::retry:  continue;
            case InstallerDialogs::Recovery::ignore: return true;
            case InstallerDialogs::Recovery::cancel: return false;
        }
    }
}

bool MainContentComponent::PluginLocationInstaller::writeFolder()
{
    const auto target = targetFile();

    if (! createFolderWithRecovery (target))
        return false;

    const auto error = owner->extractFolderEntries (getArchivePath(), target);

    if (error.isNotEmpty())
        juce::AlertWindow::showMessageBox (juce::MessageBoxIconType::InfoIcon, "Error",
                                           "Could not create:\n" + target.getFullPathName() + "\n" + error, "OK", nullptr);

    target.setReadOnly (true, false);
    return true;
}
