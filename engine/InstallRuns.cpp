// MainContentComponent::PluginLocationInstaller's install and uninstall runs, declared in
// targets/PluginLocationInstaller.h.

#include "engine/InstallerDialogs.h"
#include "engine/StagedItem.h"
#include "targets/PluginLocationInstaller.h"

bool MainContentComponent::PluginLocationInstaller::installTarget()
{
    if (! installToggle.getToggleState())
        return true;

    if (getItemName().length() < 3)
    {
        InstallerDialogs::internalError (954256, "\n" + getItemName());
        return false;
    }

    const auto folder = folderChooser.getCurrentFile();

    if (folder == juce::File())
        return true;

    if (! folder.isDirectory())
    {
        owner->showStatus ("Create Path: " + folder.getFullPathName());

        if (! createFolderWithRecovery (folder))
            return false;
    }

    // The new copy is written and checked first; a damaged payload stops the run here, with the
    // earlier copy untouched. Any other failure is met again, with its dialog, at the writing step.
    StagedItem::removeLeftovers (targetFile());
    juce::String notYetReported;

    if (stageNewCopy (notYetReported) == Staging::damaged)
        return false;

    if (! removeExistingTarget())
    {
        newCopy.reset();
        return false;
    }

    owner->showStatus ("Create File: " + targetFile().getFullPathName());

    if (! (isArchiveFolder() ? writeFolder() : writeSingleFile()))
        return false;

    const auto chosen = folderChooser.getCurrentFile().getFullPathName();
    owner->getSettings().setValue (getProductKey(), chosen);
    owner->getSettings().setValue (getSharedKey(), chosen);

    rowStatus = "finished";
    repaint();
    return true;
}

bool MainContentComponent::PluginLocationInstaller::uninstallTarget()
{
    if (! installToggle.getToggleState())
        return true;

    if (getItemName().length() < 3)
    {
        InstallerDialogs::internalError (28654, "\n" + getItemName());
        return false;
    }

    // A row without a folder has nothing installed to remove.
    if (folderChooser.getCurrentFile() != juce::File())
    {
        StagedItem::removeLeftovers (targetFile());

        if (! removeExistingTarget())
            return false;
    }

    rowStatus = "finished";
    repaint();
    return true;
}
