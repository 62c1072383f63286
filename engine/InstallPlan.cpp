#include "targets/FindPreviousCopies.h"
#include "targets/PluginLocationInstaller.h"

DriveSpaceMap MainContentComponent::computeInstallPlan (juce::Array<juce::File>& directoriesToCreate,
                                                        juce::Array<juce::File>& filesToCreate,
                                                        juce::Array<juce::File>& filesToReplace, bool measureSpace)
{
    DriveSpaceMap driveSpace;

    forEachUsableTarget ([&] (PluginLocationInstaller& target)
    {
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
        space.available = DriveSpace::measureAvailable (target);

    if (target.existsAsFile() || target.isDirectory())
    {
        filesToReplace.add (target);

        if (! measureSpace)
            return;

        space.required += bytesToInstall();

        if (target.existsAsFile())
        {
            space.required -= target.getSize();
        }
        else
        {
            juce::Array<juce::File> installed;
            findPreviousCopies (installed, juce::File::findFiles, target, true, "*");

            for (auto& file : installed)
                space.required -= file.getSize();
        }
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
    return index >= 0 ? owner->payloadZip->getEntry (index)->uncompressedSize : 0;
}
