/*
 * Gives the 32-bit VST3 target its answers. The base turns them into key suffix VST3_32 and
 * payload entry "VST3 32bit/<product>.vst3", and the search runs below the 32-bit Program Files.
 */
#include "targets/PlugLocationInstallerVST3_32.h"

PlugLocationInstallerVST3_32::PlugLocationInstallerVST3_32 (MainContentComponent* ownerComponent)
    : PluginLocationInstaller (ownerComponent)
{
}

PlugLocationInstallerVST3_32::~PlugLocationInstallerVST3_32() = default;

juce::String PlugLocationInstallerVST3_32::getFormatName()
{
    return "VST3";
}

bool PlugLocationInstallerVST3_32::is64Bit()
{
    return false;
}

juce::File PlugLocationInstallerVST3_32::findDefaultFolder()
{
    return searchVst3Folder (owner->getProgramFilesFolder());
}

juce::String PlugLocationInstallerVST3_32::getItemName()
{
    return owner->getProductName() + ".vst3";
}
