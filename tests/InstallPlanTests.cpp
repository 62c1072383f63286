/*
 * Checks the install plan a Wizard builds before anything is written: which directories and files
 * it would create, which existing items it would replace, and how many bytes each volume needs
 * against what it has free. Each test points the product's targets at folders under the test
 * host's root with useFolder, sets up earlier files with make or writeBytes, and then reads the
 * plan's directories, files, existing and space members. The space map is keyed by
 * DriveSpace::driveKey, so every folder on one volume folds into a single entry. A last test
 * checks that key and the reserve kept back from free space directly.
 */
#include "support/ModalAnswerer.h"
#include "support/TestHelpers.h"
#include "support/Wizard.h"

#include <gtest/gtest.h>

#include <map>

namespace
{
    // Sums the payload size the test product ships for each target suffix, using the same byte
    // counts the earlier copies below are written with; all five give 6 + 6 + 7 + 7 + 3 = 29.
    // map::at throws on an unknown suffix, so a mistyped suffix fails the test instead of adding
    // zero.
    juce::int64 payloadBytes (const juce::StringArray& suffixes)
    {
        const std::map<juce::String, juce::int64> sizes {
            { "VST_32",  6 },
            { "VST_64",  6 },
            { "VST3_32", 7 },
            { "VST3_64", 7 },
            { "AAX_64",  3 }
        };
        juce::int64 total = 0;

        for (auto& s : suffixes)
            total += sizes.at (s);

        return total;
    }
}

TEST (InstallPlan, ListsAndSpaceForTheUsualSituations)
{
    {
        SCOPED_TRACE ("first install into existing folders");
        Wizard wizard;

        // Each folder is made before it is chosen, which is why the plan below expects no
        // directories to create.
        for (auto& s : productTargets())
        {
            wizard.make ("plugins/" + s + "/");
            wizard.useFolder (s, "plugins/" + s);
        }

        const auto p = wizard.plan();
        EXPECT_TRUE (p.directories.isEmpty());
        EXPECT_EQ (p.files.size(), 5);
        EXPECT_TRUE (p.existing.isEmpty());
        ASSERT_EQ (p.space.size(), 1u);   // every folder is on the temporary folder's volume
        // Nothing is there yet to be freed, so the whole payload of all five targets, 29 bytes, is
        // required.
        EXPECT_EQ (p.space.begin()->second.required, payloadBytes (productTargets()));
        EXPECT_GE (p.space.begin()->second.available, 0);
        EXPECT_EQ (p.space.begin()->first, DriveSpace::driveKey (wizard.host.root));
    }
    {
        SCOPED_TRACE ("the same build over itself, and a larger earlier version");
        Wizard wizard;

        for (auto& s : productTargets())
            wizard.useFolder (s, "plugins/" + s);

        // The earlier copies have exactly the payload's sizes, so replacing them frees as much as
        // is written: every item moves from files to existing and required drops to 0.
        writeBytes (wizard.path ("plugins/VST_32/Lumatrace.dll"), 6);
        writeBytes (wizard.path ("plugins/VST_64/Lumatrace.dll"), 6);
        writeBytes (wizard.path ("plugins/VST3_32/Lumatrace.vst3"), 7);
        writeBytes (wizard.path ("plugins/VST3_64/Lumatrace.vst3"), 7);
        writeBytes (wizard.path ("plugins/AAX_64/Lumatrace.aaxplugin/Contents/x64/Lumatrace.aaxplugin"), 3);

        auto p = wizard.plan();
        EXPECT_EQ (p.existing.size(), 5);
        EXPECT_TRUE (p.files.isEmpty());
        EXPECT_EQ (p.space.begin()->second.required, 0);

        // Worked numbers: the VST3_64 file grows from 7 to 1007 bytes and the bundle gains a
        // 500-byte file, so replacing frees 29 + 1000 + 500 = 1529 bytes while only 29 are
        // written, giving -1500.
        writeBytes (wizard.path ("plugins/VST3_64/Lumatrace.vst3"), 1007);
        writeBytes (wizard.path ("plugins/AAX_64/Lumatrace.aaxplugin/Contents/Resources/old.bin"), 500);
        p = wizard.plan();
        EXPECT_EQ (p.space.begin()->second.required, -1500);
    }
    {
        SCOPED_TRACE ("two targets on one missing folder, an unticked target with a file, uninstall mode");
        Wizard wizard;
        // Both VST3 targets share one missing folder, and the plan lists that folder once per
        // target rather than once overall.
        wizard.useFolder ("VST3_32", "missing/VST3");
        wizard.useFolder ("VST3_64", "missing/VST3");
        wizard.useFolder ("VST_32", "plugins/VST", false);
        wizard.useFolder ("VST_64", "plugins/VST64", false);
        wizard.useFolder ("AAX_64", "plugins/AAX", false);
        // The file sits in the folder of an unticked row; it stays out of the plan until that row
        // is ticked.
        writeBytes (wizard.path ("plugins/VST/Lumatrace.dll"), 10);

        auto p = wizard.plan();
        EXPECT_EQ (p.directories, juce::Array<juce::File> ({ wizard.path ("missing/VST3"), wizard.path ("missing/VST3") }));
        EXPECT_EQ (p.files.size(), 2);
        EXPECT_TRUE (p.existing.isEmpty());
        // Only the two ticked VST3 targets count: 7 + 7 = 14 bytes.
        EXPECT_EQ (p.space.begin()->second.required, 14);

        wizard.target ("VST_32")->installToggle.setToggleState (true, juce::dontSendNotification);
        // With the argument false the plan is for uninstalling: the now ticked VST_32 file shows
        // as existing and needs no room.
        p = wizard.plan (false);
        EXPECT_EQ (p.existing, juce::Array<juce::File> (wizard.path ("plugins/VST/Lumatrace.dll")));
        EXPECT_EQ (p.space.begin()->second.required, 0);
        EXPECT_EQ (p.space.begin()->second.available, -1);   // nothing measured when uninstalling
    }
}

TEST (InstallPlan, A32BitHostLeavesThe64BitTargetsOut)
{
    // on32BitWindows makes the host a 32-bit system, so only the _32 targets are planned, needing
    // 6 + 7 = 13 bytes.
    Wizard wizard (TestPayload::product(), on32BitWindows);

    for (auto& s : productTargets())
        wizard.useFolder (s, "plugins/" + s);

    const auto p = wizard.plan();
    EXPECT_EQ (p.files, juce::Array<juce::File> ({ wizard.path ("plugins/VST_32/Lumatrace.dll"),
                                                   wizard.path ("plugins/VST3_32/Lumatrace.vst3") }));
    EXPECT_EQ (p.space.begin()->second.required, payloadBytes ({ "VST_32", "VST3_32" }));
}

TEST (InstallPlan, AVolumeWithTheReserveOrLessFreeOffersNothing)
{
    Wizard wizard;
    const auto mountPoint = wizard.path ("small volume");

    // Mounting a tiny volume may be refused by the machine; the test is then skipped rather than
    // failed.
    if (! mountSmallVolume (mountPoint))
        GTEST_SKIP() << "this machine does not allow mounting a small volume";

    wizard.useFolder ("VST3_64", "small volume/VST3");
    wizard.useFolder ("VST_64", "plugins/VST");
    const auto p = wizard.plan();
    const auto smallKey = DriveSpace::driveKey (mountPoint.getChildFile ("VST3"));
    // The key is taken and the volume unmounted before any assertion, so a failing ASSERT cannot
    // leave the mount behind.
    unmountVolume (mountPoint);

    EXPECT_EQ (smallKey, mountPoint.getFullPathName() + " ");
    // Two entries: the small volume and the volume that holds plugins/VST.
    ASSERT_EQ (p.space.size(), 2u);
    ASSERT_EQ (p.space.count (smallKey), 1u);
    // A volume with no more free space than the reserve reports 0 available, while it still needs
    // the 7 bytes of the VST3_64 file.
    EXPECT_EQ (p.space.at (smallKey).available, 0);
    EXPECT_EQ (p.space.at (smallKey).required, 7);
}

TEST (InstallPlan, TheSpaceFigureCountsOnlyWhatReplacingFrees)
{
    struct Case
    {
        const char* name;
        std::function<void (Wizard&)> afterInstall;
    };
    // Each case changes the installed state after a full install and before planning; in every
    // one, replacing must free exactly what is written, so required stays 0.
    const Case cases[] = {
        { "the same build again",                           [] (Wizard&) {}                                                                  },
        { "a library holding 5 MB of the user's own files",
         [] (Wizard& w) { writeBytes (w.path ("library/Library.Lumatrace/Samples/mine.wav"), 5 * 1024 * 1024); }                             },
        { "a bundle with a link to one of its own folders",
         [] (Wizard& w) { makeLink (w.path ("aax/Lumatrace.aaxplugin/Contents/Current"), w.path ("aax/Lumatrace.aaxplugin/Contents/x64")); } },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // The library carries a sample outside its patterns: the removal keeps it and the install
        // overwrites it, which frees its old bytes all the same.
        Wizard wizard (TestPayload::product()
                           .folder ("ContentLibrary/")
                           .folder ("ContentLibrary/Presets/")
                           .file ("ContentLibrary/Presets/a.qex3", "preset a")
                           .folder ("ContentLibrary/Samples/")
                           .file ("ContentLibrary/Samples/kick.wav", "kick drum sample"));

        for (auto& s : productTargets())
            wizard.useFolder (s, "plugins/" + s);

        wizard.useFolder ("ContentLibrary", "library");
        wizard.useFolder ("AAX_64", "aax");

        ModalAnswerer answerer;
        // The answerer stays in scope while the targets install, and installTarget must succeed
        // for every one before the plan is taken.
        for (auto* target : wizard.main->getTargets())
            ASSERT_TRUE (target->installTarget());

        c.afterInstall (wizard);

        const auto p = wizard.plan();
        // Six existing items: the five plugin targets plus the content library folder.
        EXPECT_EQ (p.existing.size(), 6);
        ASSERT_EQ (p.space.size(), 1u);
        // The user's 5 MB under Samples must not count as freed, and the link inside the bundle
        // must not make its folder count twice; either would make required non-zero.
        EXPECT_EQ (p.space.begin()->second.required, 0);
    }
}

TEST (DriveSpace, OneKeyPerVolumeAndTheReserveKeptBack)
{
    TestHost host;
    const auto a = host.root.getChildFile ("one/plugin.dll");
    const auto b = host.root.getChildFile ("missing/deeper/plugin.vst3");
    a.getParentDirectory().createDirectory();

    // A path that does not exist yet still gets the key of the volume it would land on, here the
    // same as its existing sibling.
    EXPECT_EQ (DriveSpace::driveKey (a), DriveSpace::driveKey (b));
    // /proc is a separate filesystem on Linux, so its key must differ from the test root's.
    EXPECT_EQ (DriveSpace::driveKey (juce::File ("/proc/self")) == DriveSpace::driveKey (a), false);
    // The root volume's key is its mount path followed by a space.
    EXPECT_TRUE (DriveSpace::driveKey (juce::File ("/")).startsWith ("/ "));

    const auto free = host.root.getBytesFreeOnVolume();
    const auto available = DriveSpace::measureAvailable (b, host.environment);
    EXPECT_GE (available, 0);
    // Available is free space minus DriveSpace::reserve, floored at 0; the 64 MiB tolerance covers
    // other writes to the volume between the two measurements.
    EXPECT_NEAR ((double) available, (double) juce::jmax ((juce::int64) 0, free - DriveSpace::reserve), 64.0 * 1024 * 1024);
}
