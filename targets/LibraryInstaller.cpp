/*
 * Gives the content library its fixed answers: a veiled chooser, a name and settings key without
 * any width, a payload folder checked by prefix, file patterns that bound what counts as the
 * library's, and a default folder taken from the framework's all-users storage location instead of
 * a search.
 */
#include "targets/LibraryInstaller.h"

LibraryInstaller::LibraryInstaller (MainContentComponent* ownerComponent)
    : PluginLocationInstaller (ownerComponent)
{
}

LibraryInstaller::~LibraryInstaller() = default;

bool LibraryInstaller::shouldHideSettings()
{
    return true;
}

juce::String LibraryInstaller::getDisplayName()
{
    return owner->getProductName() + " Content Library";
}

juce::String LibraryInstaller::getFormatName()
{
    return "ContentLibrary";
}

bool LibraryInstaller::is64Bit()
{
    return false;
}

juce::File LibraryInstaller::findDefaultFolder()
{
    // The folder the framework would keep an all-users settings file of the product in; no file
    // is created.
    auto options = KestrinProperties::storageOptions (owner->getHost().allUsersDataFolder, owner->getProductName());
    options.commonToAllUsers = true;
    return options.getDefaultFile().getParentDirectory();
}

// Gives keys such as InstallLocation_<product>_ContentLibrary, without the base's _32 or _64.
juce::String LibraryInstaller::getKeySuffix()
{
    return getFormatName();
}

juce::String LibraryInstaller::getArchivePath()
{
    return "ContentLibrary/";
}

bool LibraryInstaller::isArchiveFolder()
{
    return true;
}

juce::String LibraryInstaller::getFilePatterns()
{
    return "*.qex3;*.qex3_relocated;*.txt";
}

juce::String LibraryInstaller::getItemName()
{
    return "Library." + owner->getProductName();
}
