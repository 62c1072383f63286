/*
 * Gives the 32-bit VST 2 target its answers. The base turns them into key suffix VST_32 and
 * payload entry "VST 32bit/<product>.dll", and searchVstFolder looks below the 32-bit Program
 * Files.
 */
#include "targets/PlugLocationInstallerVST_32.h"

PlugLocationInstallerVST_32::PlugLocationInstallerVST_32 (MainContentComponent* ownerComponent)
    : PluginLocationInstaller (ownerComponent)
{
}

PlugLocationInstallerVST_32::~PlugLocationInstallerVST_32() = default;

juce::String PlugLocationInstallerVST_32::getFormatName()
{
    return "VST";
}

bool PlugLocationInstallerVST_32::is64Bit()
{
    return false;
}

juce::File PlugLocationInstallerVST_32::findDefaultFolder()
{
    return searchVstFolder (owner->getProgramFilesFolder());
}

juce::String PlugLocationInstallerVST_32::getItemName()
{
    return owner->getProductName() + ".dll";
}
