#pragma once

#include <juce_data_structures/juce_data_structures.h>
#include <juce_events/juce_events.h>

// Remembers, from one run of the installer to the next, the folder each install target went into.
// One XML file for all users: Zelvane/Kestrin/Kestrin.settings below the all-users data folder.
// A change is written 100 ms after it was made, and at the latest when the store goes. The file is
// written through the installer's safe writer: the framework's own save would put a truncated file
// in the old one's place when the disk runs full, losing every remembered folder. A write that
// fails leaves the old file whole and the value in memory, to be tried again at the next write.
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

    // Writes pending changes now; false when the file could not be written.
    bool flush();

private:
    juce::ApplicationProperties properties;
    bool unwritten = false;

    struct DelayedWrite : juce::Timer
    {
        std::function<void()> write;
        void timerCallback() override
        {
            stopTimer();
            write();
        }
    };

    DelayedWrite delayedWrite;

    JUCE_DECLARE_NON_COPYABLE (KestrinProperties)
};
