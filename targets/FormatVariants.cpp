#include "targets/FormatVariants.h"

juce::File LibraryInstaller::findDefaultFolder()
{
    // The folder the framework would keep an all-users settings file of the product in; no file
    // is created.
    auto options = KestrinProperties::storageOptions (owner->getHost().allUsersDataFolder, owner->getProductName());
    options.commonToAllUsers = true;
    return options.getDefaultFile().getParentDirectory();
}

juce::File PlugLocationInstallerAAX_64::findDefaultFolder()
{
    const auto preferred = joinedPath (owner->getProgramFiles64Folder(), { "Common Files", "Avid", "Audio", "Plug-Ins" });
    const auto maker = joinedPath (preferred, { "Zelvane" });

    if (hasUsableStoredFolder())
    {
        const auto old = storedFolderFile();

        if (joinedPath (old, { getItemName() }).isDirectory())
        {
            owner->showStatus ("File found in old location");
            return old;
        }

        if (const auto bundle = findFirst (old, juce::File::findDirectories); bundle != juce::File())
            return bundle.getParentDirectory();
    }

    if (preferred.isDirectory())
        if (const auto bundle = findFirst (preferred, juce::File::findDirectories); bundle != juce::File())
            return bundle.getParentDirectory();

    if (hasUsableStoredFolder())
        return storedFolderFile();

    // Without any Avid folder on the machine there is most likely no host to load the bundle.
    if (! (maker.isDirectory() || preferred.isDirectory()))
        installToggle.setToggleState (false, juce::dontSendNotification);

    return maker;
}
