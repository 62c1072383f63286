/*
 * Declares the 64-bit VST 2 target, which overrides only its format, width, default folder and
 * item name. Its display name, keys, archive path and patterns come from the base.
 */
#pragma once

#include "targets/PluginLocationInstaller.h"

// The plugin as a VST 2 module for 64-bit hosts.
class PlugLocationInstallerVST_64 : public MainContentComponent::PluginLocationInstaller
{
public:
    explicit PlugLocationInstallerVST_64 (MainContentComponent* owner);
    ~PlugLocationInstallerVST_64() override;

    juce::String getFormatName() override;
    bool is64Bit() override;
    juce::File findDefaultFolder() override;
    juce::String getItemName() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PlugLocationInstallerVST_64)
};
