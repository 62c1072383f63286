#include "KestrinProperties.h"

#include "engine/SafeFileWriter.h"

KestrinProperties::KestrinProperties (const juce::File& allUsersDataFolder)
{
    auto options = storageOptions (allUsersDataFolder, KESTRIN_APPLICATION_NAME);
    // The framework only holds the values; this store writes the file itself (see flush).
    options.doNotSave = true;
    properties.setStorageParameters (options);
    delayedWrite.write = [this] { flush(); };
}

KestrinProperties::~KestrinProperties()
{
    delayedWrite.stopTimer();
    flush();
    properties.closeFiles();
}

juce::PropertiesFile::Options KestrinProperties::storageOptions (const juce::File& allUsersDataFolder,
                                                                 const juce::String& subFolder)
{
    juce::PropertiesFile::Options options;
    options.applicationName = KESTRIN_APPLICATION_NAME;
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
    auto* file = properties.getCommonSettings (false);

    if (file == nullptr || (file->containsKey (key) && file->getValue (key) == value))
        return;

    file->setValue (key, value);
    unwritten = true;
    delayedWrite.startTimer (properties.getStorageParameters().millisecondsBeforeSaving);
}

bool KestrinProperties::flush()
{
    auto* file = properties.getCommonSettings (false);

    if (! unwritten || file == nullptr)
        return true;

    // The framework's properties format, one VALUE element per key, which it reads back as it is.
    const auto doc = file->createXml ("PROPERTIES");
    const auto text = doc->toString();
    const auto target = getFile();

    if (target.getParentDirectory().createDirectory().wasOk()
        && SafeFileWriter::write (target, juce::MemoryBlock (text.toRawUTF8(), text.getNumBytesAsUTF8())))
        unwritten = false;

    return ! unwritten;
}

juce::File KestrinProperties::getFile() const
{
    auto options = properties.getStorageParameters();
    options.commonToAllUsers = true;
    return options.getDefaultFile();
}
