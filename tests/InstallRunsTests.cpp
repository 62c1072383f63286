/*
 * Runs real installs and uninstalls through the wizard and checks what lands on disk, in the log
 * and in the settings. Targets are installed either directly with installTarget and
 * uninstallTarget, or through the page flow by clicking a button while a ModalAnswerer records
 * every box shown. One test damages a payload entry to check that a failed run keeps the earlier
 * copy and leaves no staged files beside it, and another forks a child that dies mid-write to
 * check that the next install clears what it left. StagedItem is used directly to produce the
 * leftovers such a killed run would leave.
 */
#include "support/ModalAnswerer.h"
#include "support/TestHelpers.h"
#include "support/Wizard.h"

#include "engine/StagedItem.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

namespace
{
    // Runs "Install Now!" (or "Uninstall") through the page flow, confirming it; the titles of the
    // boxes shown, in order.
    juce::StringArray runThroughThePages (Wizard& wizard, const juce::String& button, ModalAnswerer::Chooser chooser = {})
    {
        // The answerer is created before the click and read after it, so it captures every box the
        // flow shows during buttonClicked.
        ModalAnswerer answerer (std::move (chooser));
        wizard.main->buttonClicked (wizard.button (button));
        return titlesOf (answerer);
    }
}

TEST (InstallRuns, InstallWritesRemembersAndUninstallRemoves)
{
    Wizard wizard;
    wizard.useFolder ("VST3_64", "new/VST3");
    wizard.useFolder ("AAX_64", "aax");
    auto* vst3 = wizard.target ("VST3_64");
    auto* aax = wizard.target ("AAX_64");
    const auto file = wizard.path ("new/VST3/Lumatrace.vst3");

    ModalAnswerer answerer;
    // Neither install asks anything: the recorded boxes stay empty.
    EXPECT_TRUE (vst3->installTarget());
    EXPECT_TRUE (aax->installTarget());
    EXPECT_TRUE (answerer.getBoxes().isEmpty());

    EXPECT_EQ (file.loadFileAsString(), "vst3 64");
    EXPECT_EQ (wizard.path ("aax/Lumatrace.aaxplugin/Contents/x64/Lumatrace.aaxplugin").loadFileAsString(), "aax");
    // The installed bundle is marked read-only, which the later reinstall has to replace
    // regardless.
    EXPECT_TRUE (isMarkedReadOnly (wizard.path ("aax/Lumatrace.aaxplugin")));
    // The log records the order of steps: the missing folder is created, then a removal of the
    // file is logged before its creation even though no earlier file existed.
    EXPECT_TRUE (wizard.main->getLogText().contains ("Create Path: " + wizard.path ("new/VST3").getFullPathName() + "\n"
                                                     + "Remove File: " + file.getFullPathName() + "\n"
                                                     + "Create File: " + file.getFullPathName() + "\n"));
    EXPECT_EQ (vst3->rowStatus, "finished");

    auto& settings = wizard.main->getSettings();
    // Each install saves its folder under two keys: one that includes the product name and one
    // shared by the target suffix alone.
    EXPECT_EQ (settings.getValue ("InstallLocation_Lumatrace_VST3_64", ""), wizard.path ("new/VST3").getFullPathName());
    EXPECT_EQ (settings.getValue ("InstallLocation_VST3_64", ""), wizard.path ("new/VST3").getFullPathName());

    // Reinstalling replaces the read-only bundle; uninstalling removes both and keeps the settings.
    EXPECT_TRUE (aax->installTarget());
    // Uninstalling removes the plugin file and the bundle but leaves the chosen folder and its
    // saved setting in place.
    EXPECT_TRUE (vst3->uninstallTarget());
    EXPECT_TRUE (aax->uninstallTarget());
    EXPECT_FALSE (file.exists());
    EXPECT_FALSE (wizard.path ("aax/Lumatrace.aaxplugin").exists());
    EXPECT_TRUE (wizard.path ("aax").isDirectory());
    EXPECT_EQ (settings.getValue ("InstallLocation_AAX_64", ""), wizard.path ("aax").getFullPathName());

    // An unticked row does nothing at all.
    const auto log = wizard.main->getLogText();
    // Unticking the row and clearing rowStatus first makes any change visible: installTarget still
    // returns true but must add nothing to the log or the status.
    vst3->installToggle.setToggleState (false, juce::dontSendNotification);
    vst3->rowStatus = {};
    EXPECT_TRUE (vst3->installTarget());
    EXPECT_EQ (wizard.main->getLogText(), log);
    EXPECT_EQ (vst3->rowStatus, "");
}

TEST (InstallRuns, ADamagedPayloadKeepsTheEarlierCopyAndEndsTheRunCancelled)
{
    struct Case
    {
        const char* target;
        const char* entry;
        const char* newBytes;
        const char* item;
        juce::String error;
    };
    // Each case swaps one archive entry for new bytes and builds the wizard from
    // TestPayload::damaged over that archive and those bytes.
    const Case cases[] = {
        { "VST3_64", "VST3 64bit/Lumatrace.vst3",                                "new vst3 module bytes", "Lumatrace.vst3",      "42568"     },
        { "AAX_64",  "AAX/Lumatrace.aaxplugin/Contents/x64/Lumatrace.aaxplugin", "new aax module bytes",  "Lumatrace.aaxplugin", "553565732" },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.target);
        const auto archive = TestPayload::product().without (c.entry).file (c.entry, c.newBytes, false).build();
        Wizard wizard (TestPayload::damaged (archive, c.newBytes));

        for (auto& s : productTargets())
            wizard.useFolder (s, "plugins", s == c.target);

        // The earlier copy: a working plugin file, or a bundle with its module and a desktop.ini.
        const auto item = wizard.path ("plugins").getChildFile (c.item);
        if (juce::String (c.target) == "VST3_64")
            item.replaceWithText ("earlier vst3 module");
        else
        {
            writeBytes (item.getChildFile ("Contents/x64/Lumatrace.aaxplugin"), 40);
            writeBytes (item.getChildFile ("desktop.ini"), 17);
        }

        const auto before = item.isDirectory() ? item.getChildFile ("Contents/x64/Lumatrace.aaxplugin").loadFileAsString()
                                               : item.loadFileAsString();

        // The run must show the confirmation, an internal error and the cancellation, in that
        // order.
        const auto titles = runThroughThePages (wizard, "Install Now!");

        EXPECT_EQ (titles, juce::StringArray ({ "Please confirm the installation settings:", "Internal Error", "Installation canceled!" }));
        // The earlier copy is read the same way before and after, so equal content shows it was
        // never overwritten.
        EXPECT_EQ (item.isDirectory() ? item.getChildFile ("Contents/x64/Lumatrace.aaxplugin").loadFileAsString() : item.loadFileAsString(),
                   before);
        EXPECT_EQ (item.isDirectory(), juce::String (c.target) == "AAX_64");
        EXPECT_EQ (hiddenEntriesOf (wizard.path ("plugins")), juce::StringArray());   // nothing half-written beside it
        // A failed run saves no folder under either key and leaves the row status empty.
        EXPECT_EQ (wizard.main->getSettings().getValue (wizard.target (c.target)->getProductKey(), ""), "");
        EXPECT_EQ (wizard.main->getSettings().getValue (wizard.target (c.target)->getSharedKey(), ""), "");
        EXPECT_EQ (wizard.target (c.target)->rowStatus, "");
        // The run ends in exactly one quit request and no exit code.
        EXPECT_EQ (wizard.host.quitRequests, 1);
        EXPECT_TRUE (wizard.host.exitCodes.isEmpty());
    }
}

TEST (InstallRuns, WhatAKilledRunLeavesIsNoPluginAndGoesWithTheNextInstall)
{
    Wizard wizard;
    wizard.useFolder ("VST3_64", "plugins");
    wizard.useFolder ("AAX_64", "aax");
    wizard.make ("plugins/");
    wizard.make ("aax/");
    const auto plugin = wizard.path ("plugins/Lumatrace.vst3");
    const auto bundle = wizard.path ("aax/Lumatrace.aaxplugin");

    // A run killed between two writes: the new copies half-written, never moved into place.
    const auto child = fork();
    ASSERT_GE (child, 0);

    if (child == 0)
    {
        // In the child, StagedItem objects stage a file and a folder for their final locations;
        // _exit ends the process without running their destructors or atexit handlers, as a kill
        // would.
        StagedItem file (plugin, false);
        file.getLocation().replaceWithText ("half a mod");
        StagedItem folder (bundle, true);
        folder.createFolder();
        folder.getLocation().getChildFile ("Contents").createDirectory();
        _exit (0);
    }

    int status = 0;
    // The parent waits for the child so the leftovers exist before they are inspected.
    waitpid (child, &status, 0);

    // And the way earlier versions wrote a plugin file, killed the same way.
    wizard.path ("plugins/.Lumatrace_temp1a2b3c.vst3").replaceWithText ("half");

    // Any entry not using the older temp prefix must lack every plugin extension, so no leftover
    // looks like an installed plugin.
    for (auto& folder : { wizard.path ("plugins"), wizard.path ("aax") })
        for (auto& left : folder.findChildFiles (juce::File::findFilesAndDirectories, false, "*"))
            for (auto* ending : { ".dll", ".vst3", ".aaxplugin" })
                if (! left.getFileName().startsWith (".Lumatrace_temp"))
                {
                    EXPECT_FALSE (left.getFileName().endsWithIgnoreCase (ending)) << left.getFileName();
                }

    // Two hidden entries in plugins, the staged file and the older temp file, and one in aax, the
    // staged folder.
    EXPECT_EQ (hiddenEntriesOf (wizard.path ("plugins")).size(), 2);
    EXPECT_EQ (hiddenEntriesOf (wizard.path ("aax")).size(), 1);

    ModalAnswerer answerer;
    // The next install must clear all three leftovers: afterwards each folder holds only its
    // finished item.
    EXPECT_TRUE (wizard.target ("VST3_64")->installTarget());
    EXPECT_TRUE (wizard.target ("AAX_64")->installTarget());

    EXPECT_EQ (wizard.path ("plugins").findChildFiles (juce::File::findFilesAndDirectories, false, "*"), juce::Array<juce::File> (plugin));
    EXPECT_EQ (wizard.path ("aax").findChildFiles (juce::File::findFilesAndDirectories, false, "*"), juce::Array<juce::File> (bundle));
    EXPECT_EQ (plugin.loadFileAsString(), "vst3 64");
}
