/*
 * Gives the AAX target its answers: a product-named bundle folder, carried in the payload as the
 * folder AAX/<item>/ and checked there by prefix, and a default folder found by a search of its
 * own.
 */
#include "targets/PlugLocationInstallerAAX_64.h"

PlugLocationInstallerAAX_64::PlugLocationInstallerAAX_64 (MainContentComponent* ownerComponent)
    : PluginLocationInstaller (ownerComponent)
{
}

PlugLocationInstallerAAX_64::~PlugLocationInstallerAAX_64() = default;

juce::String PlugLocationInstallerAAX_64::getFormatName()
{
    return "AAX";
}

bool PlugLocationInstallerAAX_64::is64Bit()
{
    return true;
}

// Order: the remembered folder holding the bundle, a recursive search below it, a search below the
// preferred folder, and the remembered folder as is. The maker subfolder comes last and need not
// exist.
juce::File PlugLocationInstallerAAX_64::findDefaultFolder()
{
    const auto preferred = joinedPath (owner->getProgramFiles64Folder(), { "Common Files", "Avid", "Audio", "Plug-Ins" });
    const auto maker = joinedPath (preferred, { "Zelvane" });

    if (hasUsableStoredFolder())
    {
        const auto old = storedFolderFile();

        // Any directory with the item's name is accepted here; no package check is made.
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

juce::String PlugLocationInstallerAAX_64::getArchivePath()
{
    return getFormatName() + "/" + getItemName() + "/";
}

bool PlugLocationInstallerAAX_64::isArchiveFolder()
{
    return true;
}

juce::String PlugLocationInstallerAAX_64::getItemName()
{
    return owner->getProductName() + ".aaxplugin";
}
