#pragma once

#include "targets/PluginLocationInstaller.h"

// The plugin as an AAX bundle folder, which carries both a 32-bit and a 64-bit module and always
// goes below the 64-bit Program Files folder.
class PlugLocationInstallerAAX_64 : public MainContentComponent::PluginLocationInstaller
{
public:
    explicit PlugLocationInstallerAAX_64 (MainContentComponent* owner);
    ~PlugLocationInstallerAAX_64() override;

    juce::String getFormatName() override;
    bool is64Bit() override;
    juce::File findDefaultFolder() override;
    juce::String getArchivePath() override;
    bool isArchiveFolder() override;
    juce::String getItemName() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PlugLocationInstallerAAX_64)
};
