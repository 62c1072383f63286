#pragma once

#include "targets/PluginLocationInstaller.h"

// The six kinds of install target, in the order the main component creates them. Each answers the
// questions of PluginLocationInstaller with its own values; the base answers the rest.

// The product's content library: a folder that always goes to the same place below the all-users
// application data folder, so its chooser is veiled and nothing is searched.
class LibraryInstaller : public MainContentComponent::PluginLocationInstaller
{
public:
    using PluginLocationInstaller::PluginLocationInstaller;

    bool shouldHideSettings() override { return true; }
    juce::String getDisplayName() override { return owner->getProductName() + " Content Library"; }
    juce::String getFormatName() override { return "ContentLibrary"; }
    bool is64Bit() override { return false; }
    juce::File findDefaultFolder() override;
    juce::String getKeySuffix() override { return getFormatName(); }
    juce::String getArchivePath() override { return "ContentLibrary/"; }
    bool isArchiveFolder() override { return true; }
    juce::String getFilePatterns() override { return "*.qex3;*.qex3_relocated;*.txt"; }
    juce::String getItemName() override { return "Library." + owner->getProductName(); }
};

// The plugin as a VST 2 module for 32-bit hosts.
class PlugLocationInstallerVST_32 : public MainContentComponent::PluginLocationInstaller
{
public:
    using PluginLocationInstaller::PluginLocationInstaller;

    juce::String getFormatName() override { return "VST"; }
    bool is64Bit() override { return false; }
    juce::File findDefaultFolder() override { return searchVstFolder (owner->getProgramFilesFolder()); }
    juce::String getItemName() override { return owner->getProductName() + ".dll"; }
};

// The plugin as a VST 2 module for 64-bit hosts.
class PlugLocationInstallerVST_64 : public MainContentComponent::PluginLocationInstaller
{
public:
    using PluginLocationInstaller::PluginLocationInstaller;

    juce::String getFormatName() override { return "VST"; }
    bool is64Bit() override { return true; }
    juce::File findDefaultFolder() override { return searchVstFolder (owner->getProgramFiles64Folder()); }
    juce::String getItemName() override { return owner->getProductName() + ".dll"; }
};

// The plugin as a VST3 module for 32-bit hosts, installed as a single file.
class PlugLocationInstallerVST3_32 : public MainContentComponent::PluginLocationInstaller
{
public:
    using PluginLocationInstaller::PluginLocationInstaller;

    juce::String getFormatName() override { return "VST3"; }
    bool is64Bit() override { return false; }
    juce::File findDefaultFolder() override { return searchVst3Folder (owner->getProgramFilesFolder()); }
    juce::String getItemName() override { return owner->getProductName() + ".vst3"; }
};

// The plugin as a VST3 module for 64-bit hosts, installed as a single file.
class PlugLocationInstallerVST3_64 : public MainContentComponent::PluginLocationInstaller
{
public:
    using PluginLocationInstaller::PluginLocationInstaller;

    juce::String getFormatName() override { return "VST3"; }
    bool is64Bit() override { return true; }
    juce::File findDefaultFolder() override { return searchVst3Folder (owner->getProgramFiles64Folder()); }
    juce::String getItemName() override { return owner->getProductName() + ".vst3"; }
};

// The plugin as an AAX bundle folder, which carries both a 32-bit and a 64-bit module and always
// goes below the 64-bit Program Files folder.
class PlugLocationInstallerAAX_64 : public MainContentComponent::PluginLocationInstaller
{
public:
    using PluginLocationInstaller::PluginLocationInstaller;

    juce::String getFormatName() override { return "AAX"; }
    bool is64Bit() override { return true; }
    juce::File findDefaultFolder() override;
    juce::String getArchivePath() override { return getFormatName() + "/" + getItemName() + "/"; }
    bool isArchiveFolder() override { return true; }
    juce::String getItemName() override { return owner->getProductName() + ".aaxplugin"; }
};
