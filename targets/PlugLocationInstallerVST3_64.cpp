/*
 * Gives the 64-bit VST3 target its answers. The base turns them into key suffix VST3_64 and
 * payload entry "VST3 64bit/<product>.vst3", and the search runs below the 64-bit Program Files.
 */
#include "targets/PlugLocationInstallerVST3_64.h"

PlugLocationInstallerVST3_64::PlugLocationInstallerVST3_64 (MainContentComponent* ownerComponent)
    : PluginLocationInstaller (ownerComponent)
{
}

PlugLocationInstallerVST3_64::~PlugLocationInstallerVST3_64() = default;

juce::String PlugLocationInstallerVST3_64::getFormatName()
{
    return "VST3";
}

bool PlugLocationInstallerVST3_64::is64Bit()
{
    return true;
}

juce::File PlugLocationInstallerVST3_64::findDefaultFolder()
{
    return searchVst3Folder (owner->getProgramFiles64Folder());
}

juce::String PlugLocationInstallerVST3_64::getItemName()
{
    return owner->getProductName() + ".vst3";
}
