#pragma once

#include <juce_data_structures/juce_data_structures.h>

// Remembers, from one run of the installer to the next, the folder each install target went into.
// One XML file for all users: Zelvane/Kestrin/Kestrin.settings below the all-users data folder.
class KestrinProperties
{
public:
    // allUsersDataFolder: where "Zelvane/Kestrin" lies; empty means the system's all-users location.
    explicit KestrinProperties (const juce::File& allUsersDataFolder = {});
    virtual ~KestrinProperties();

    juce::String getValue (const juce::String& key, const juce::String& defaultValue);
    void setValue (const juce::String& key, const juce::String& value);

    // The storage parameters of the all-users files below the folder "Zelvane/" + subFolder.
    static juce::PropertiesFile::Options storageOptions (const juce::File& allUsersDataFolder,
                                                         const juce::String& subFolder);

    juce::File getFile() const;

private:
    juce::ApplicationProperties properties;

    JUCE_DECLARE_NON_COPYABLE (KestrinProperties)
};
