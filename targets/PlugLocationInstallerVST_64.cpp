/*
 * Gives the 64-bit VST 2 target its answers. The base turns them into key suffix VST_64 and
 * payload entry "VST 64bit/<product>.dll", and searchVstFolder looks below the 64-bit Program
 * Files.
 */
#include "targets/PlugLocationInstallerVST_64.h"

PlugLocationInstallerVST_64::PlugLocationInstallerVST_64 (MainContentComponent* ownerComponent)
    : PluginLocationInstaller (ownerComponent)
{
}

PlugLocationInstallerVST_64::~PlugLocationInstallerVST_64() = default;

juce::String PlugLocationInstallerVST_64::getFormatName()
{
    return "VST";
}

bool PlugLocationInstallerVST_64::is64Bit()
{
    return true;
}

juce::File PlugLocationInstallerVST_64::findDefaultFolder()
{
    return searchVstFolder (owner->getProgramFiles64Folder());
}

juce::String PlugLocationInstallerVST_64::getItemName()
{
    return owner->getProductName() + ".dll";
}
