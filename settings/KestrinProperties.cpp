#include "KestrinProperties.h"

KestrinProperties::KestrinProperties (const juce::File& allUsersDataFolder)
{
    properties.setStorageParameters (storageOptions (allUsersDataFolder, "Kestrin"));
}

KestrinProperties::~KestrinProperties()
{
    properties.closeFiles();
}

juce::PropertiesFile::Options KestrinProperties::storageOptions (const juce::File& allUsersDataFolder,
                                                                 const juce::String& subFolder)
{
    juce::PropertiesFile::Options options;
    options.applicationName = "Kestrin";
    options.filenameSuffix = "settings";

    // An absolute folder name replaces the system's location (the framework appends a folder name
    // to it with getChildFile, which keeps an absolute path as it is).
    options.folderName = allUsersDataFolder == juce::File()
                             ? "Zelvane/" + subFolder
                             : allUsersDataFolder.getChildFile ("Zelvane").getChildFile (subFolder).getFullPathName();

    options.osxLibrarySubFolder = "Application Support";
    options.commonToAllUsers = false;
    options.ignoreCaseOfKeyNames = true;
    options.doNotSave = false;
    options.millisecondsBeforeSaving = 100;
    options.storageFormat = juce::PropertiesFile::storeAsXML;
    options.processLock = nullptr;
    return options;
}

juce::String KestrinProperties::getValue (const juce::String& key, const juce::String& defaultValue)
{
    if (auto* file = properties.getCommonSettings (false))
        return file->getValue (key, defaultValue);

    return defaultValue;
}

void KestrinProperties::setValue (const juce::String& key, const juce::String& value)
{
    if (auto* file = properties.getCommonSettings (false))
        file->setValue (key, value);
}

juce::File KestrinProperties::getFile() const
{
    auto options = properties.getStorageParameters();
    options.commonToAllUsers = true;
    return options.getDefaultFile();
}
