#pragma once

#include "targets/PluginLocationInstaller.h"

// The plugin as a VST3 module for 64-bit hosts, installed as a single file.
class PlugLocationInstallerVST3_64 : public MainContentComponent::PluginLocationInstaller
{
public:
    explicit PlugLocationInstallerVST3_64 (MainContentComponent* owner);
    ~PlugLocationInstallerVST3_64() override;

    juce::String getFormatName() override;
    bool is64Bit() override;
    juce::File findDefaultFolder() override;
    juce::String getItemName() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PlugLocationInstallerVST3_64)
};
