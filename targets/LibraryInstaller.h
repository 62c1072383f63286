#pragma once

#include "targets/PluginLocationInstaller.h"

// The product's content library: a folder that always goes to the same place below the all-users
// application data folder, so its chooser is veiled and nothing is searched.
class LibraryInstaller : public MainContentComponent::PluginLocationInstaller
{
public:
    explicit LibraryInstaller (MainContentComponent* owner);
    ~LibraryInstaller() override;

    bool shouldHideSettings() override;
    juce::String getDisplayName() override;
    juce::String getFormatName() override;
    bool is64Bit() override;
    juce::File findDefaultFolder() override;
    juce::String getKeySuffix() override;
    juce::String getArchivePath() override;
    bool isArchiveFolder() override;
    juce::String getFilePatterns() override;
    juce::String getItemName() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LibraryInstaller)
};
