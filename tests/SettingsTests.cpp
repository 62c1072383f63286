/*
 * Tests KestrinProperties, which keeps settings as XML PROPERTIES/VALUE entries with name and val
 * attributes in Zelvane/Kestrin/Kestrin.settings below a given all-users folder. Keys match
 * regardless of case. A change is saved after a short delay, or when the object is destroyed.
 * Setting an unchanged value writes nothing, and unknown keys survive a rewrite. A corrupt file
 * reads as empty and is replaced, and a failed write is silent while the value stays readable in
 * memory.
 */
#include "settings/KestrinProperties.h"
#include "support/TestHost.h"

#include <gtest/gtest.h>

namespace
{
    juce::File settingsFile (const TestHost& host)
    {
        return host.environment.allUsersDataFolder.getChildFile ("Zelvane/Kestrin/Kestrin.settings");
    }

    void pumpMessages (int milliseconds)
    {
        // Runs the message loop for the given time, giving timer-driven saves their chance to run.
        juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
    }
}

TEST (Settings, ValuesSurviveARestartAndKeysIgnoreCase)
{
    TestHost host;

    {
        // The closing brace destroys this instance, and the next one reads what it saved.
        KestrinProperties settings (host.environment.allUsersDataFolder);
        EXPECT_EQ (settings.getFile(), settingsFile (host));
        EXPECT_EQ (settings.getValue ("InstallLocation_VST3_64", ""), "");
        settings.setValue ("InstallLocation_Lumatrace_VST3_64", "/plugins/vst3");
        settings.setValue ("InstallLocation_VST3_64", "/plugins/vst3");
        // A key differing only in case overwrites the same entry rather than adding a third.
        settings.setValue ("installlocation_vst3_64", "/plugins/other");
    }

    KestrinProperties settings (host.environment.allUsersDataFolder);
    EXPECT_EQ (settings.getValue ("INSTALLLOCATION_LUMATRACE_VST3_64", ""), "/plugins/vst3");
    EXPECT_EQ (settings.getValue ("InstallLocation_VST3_64", ""), "/plugins/other");

    // The entry keeps the key as first written, and the keys keep the order they were stored in.
    auto xml = juce::parseXML (settingsFile (host));
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getTagName(), "PROPERTIES");
    // Only two entries exist, although three setValue calls were made.
    ASSERT_EQ (xml->getNumChildElements(), 2);
    EXPECT_EQ (xml->getChildElement (0)->getStringAttribute ("name"), "InstallLocation_Lumatrace_VST3_64");
    EXPECT_EQ (xml->getChildElement (1)->getStringAttribute ("name"), "InstallLocation_VST3_64");
    EXPECT_EQ (xml->getChildElement (1)->getStringAttribute ("val"), "/plugins/other");
}

TEST (Settings, AChangeIsWrittenAfterAShortDelayOrAtDestructionAtTheLatest)
{
    TestHost host;

    {
        KestrinProperties settings (host.environment.allUsersDataFolder);
        settings.setValue ("InstallLocation_AAX_64", "/aax");
        // Right after setValue nothing is on disk yet, since the write is delayed.
        EXPECT_FALSE (settingsFile (host).exists());

        pumpMessages (400);
        EXPECT_TRUE (settingsFile (host).existsAsFile());

        // This change gets no time on the message loop, so only the destructor can save it.
        settings.setValue ("InstallLocation_AAX_64", "/aax/changed");
    }

    KestrinProperties reopened (host.environment.allUsersDataFolder);
    EXPECT_EQ (reopened.getValue ("InstallLocation_AAX_64", ""), "/aax/changed");
}

TEST (Settings, UnknownKeysAreKeptAndAnUnchangedValueWritesNothing)
{
    TestHost host;
    settingsFile (host).getParentDirectory().createDirectory();
    settingsFile (host).replaceWithText ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PROPERTIES>\n"
                                         "  <VALUE name=\"SomethingElse\" val=\"kept\"/>\n"
                                         "  <VALUE name=\"InstallLocation_VST_32\" val=\"/vst\"/>\n</PROPERTIES>\n");
    const auto before = settingsFile (host).loadFileAsString();

    {
        KestrinProperties settings (host.environment.allUsersDataFolder);
        // The same value as on disk counts as no change. The file must stay byte for byte as
        // written above, formatting included.
        settings.setValue ("InstallLocation_VST_32", "/vst");
        pumpMessages (300);
    }

    EXPECT_EQ (settingsFile (host).loadFileAsString(), before);

    {
        KestrinProperties settings (host.environment.allUsersDataFolder);
        // A new key, saved only at destruction, must leave the unknown "SomethingElse" entry in
        // place.
        settings.setValue ("InstallLocation_VST_64", "/vst64");
    }

    KestrinProperties reopened (host.environment.allUsersDataFolder);
    EXPECT_EQ (reopened.getValue ("SomethingElse", ""), "kept");
    EXPECT_EQ (reopened.getValue ("InstallLocation_VST_64", ""), "/vst64");
}

TEST (Settings, ACorruptFileReadsAsEmptyAndIsReplacedOnTheNextWrite)
{
    TestHost host;
    settingsFile (host).getParentDirectory().createDirectory();
    // Truncated XML that no parser can read.
    settingsFile (host).replaceWithText ("<PROPERTIES><VALUE name=\"broken\"");

    {
        KestrinProperties settings (host.environment.allUsersDataFolder);
        EXPECT_EQ (settings.getValue ("broken", "default"), "default");
        settings.setValue ("InstallLocation_VST3_32", "/vst3");
    }

    auto xml = juce::parseXML (settingsFile (host));
    ASSERT_NE (xml, nullptr);
    ASSERT_EQ (xml->getNumChildElements(), 1);
    EXPECT_EQ (xml->getChildElement (0)->getStringAttribute ("val"), "/vst3");
}

TEST (Settings, AnUnwritableFolderFailsSilentlyAndKeepsTheValueInMemory)
{
    TestHost host;
    // A file where the folder "Zelvane" must go makes every write fail.
    host.environment.allUsersDataFolder.createDirectory();
    // With a file named Zelvane there, the folder Zelvane/Kestrin can never be created.
    host.environment.allUsersDataFolder.getChildFile ("Zelvane").replaceWithText ("in the way");

    KestrinProperties settings (host.environment.allUsersDataFolder);
    settings.setValue ("InstallLocation_VST3_64", "/vst3");
    pumpMessages (300);

    EXPECT_EQ (settings.getValue ("InstallLocation_VST3_64", ""), "/vst3");
    EXPECT_FALSE (settingsFile (host).exists());
}
