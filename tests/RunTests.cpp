/*
 * Checks the install side of the wizard against a temporary root supplied by TargetWizard, whose
 * rows are pointed at folders with useFolder. computeInstallPlan is called through plan() and must
 * list the folders to create, the files to write and the files already present, along with the
 * bytes needed and available on each volume. Further tests drive single rows through folder
 * creation, removal and install/uninstall runs, with a ModalAnswerer answering or counting the
 * error boxes. They also check the logged steps, the stored settings and the error numbers
 * reported.
 */
#include "support/ModalAnswerer.h"
#include "support/TargetWizard.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace
{
    using Target = MainContentComponent::PluginLocationInstaller;

    // The five plugin row suffixes of the product; useFolder and target() look rows up by these.
    const juce::StringArray allTargets { "VST_32", "VST_64", "VST3_32", "VST3_64", "AAX_64" };

    // Points a row at a folder below the test root, ticked.
    void useFolder (TargetWizard& wizard, const juce::String& suffix, const juce::String& folder, bool ticked = true)
    {
        auto* target = wizard.target (suffix);
        target->folderChooser.setCurrentFile (wizard.path (folder), false, juce::dontSendNotification);
        target->installToggle.setToggleState (ticked, juce::dontSendNotification);
    }

    // Holds what computeInstallPlan fills in and returns, so each scenario can inspect every list
    // and the space map together.
    struct Plan
    {
        juce::Array<juce::File> directories, files, existing;
        DriveSpaceMap space;
    };

    Plan plan (TargetWizard& wizard, bool measure = true)
    {
        Plan p;
        // The three arrays are filled in place; passing measure as false plans without measuring
        // free space, as the uninstall check below shows.
        p.space = wizard.main->computeInstallPlan (p.directories, p.files, p.existing, measure);
        return p;
    }

    // Adds up the bytes the payload writes for the given rows. sizes.at throws on a suffix not in
    // the table.
    juce::int64 payloadBytes (const juce::StringArray& suffixes)
    {
        // The byte length of each row's plugin file in the test payload; for example "vst3 64" is
        // 7 bytes and "aax" is 3, as the install run reads back.
        const std::map<juce::String, juce::int64> sizes { { "VST_32", 6 }, { "VST_64", 6 }, { "VST3_32", 7 },
                                                          { "VST3_64", 7 }, { "AAX_64", 3 } };
        juce::int64 total = 0;

        for (auto& s : suffixes)
            total += sizes.at (s);

        return total;
    }

    // The read-only mark itself: root may write whatever the mark says.
    bool isMarkedReadOnly (const juce::File& file)
    {
        // Tests the write bits of the mode directly, since attempting a write would succeed for
        // root whatever the mark says. All three write bits (0222) must be clear.
        struct stat info;
        return stat (file.getFullPathName().toRawUTF8(), &info) == 0 && (info.st_mode & 0222) == 0;
    }

    // Creates the parent folder first, so a test can place a file at any depth in one call; the
    // file holds size 'x' characters.
    void writeBytes (const juce::File& file, int size)
    {
        file.getParentDirectory().createDirectory();
        file.replaceWithText (juce::String::repeatedString ("x", size));
    }
}

// All folders exist, so nothing is created and all five files are new. Everything sits on one
// volume, which needs 6+6+7+7+3 = 29 bytes.
TEST (InstallPlan, ListsAndSpaceForTheUsualSituations)
{
    {
        SCOPED_TRACE ("first install into existing folders");
        TargetWizard wizard;

        for (auto& s : allTargets)
        {
            wizard.make ("plugins/" + s + "/");
            useFolder (wizard, s, "plugins/" + s);
        }

        const auto p = plan (wizard);
        EXPECT_TRUE (p.directories.isEmpty());
        EXPECT_EQ (p.files.size(), 5);
        EXPECT_TRUE (p.existing.isEmpty());
        ASSERT_EQ (p.space.size(), 1u);   // every folder is on the temporary folder's volume
        EXPECT_EQ (p.space.begin()->second.required, payloadBytes (allTargets));
        EXPECT_GE (p.space.begin()->second.available, 0);
        EXPECT_EQ (p.space.begin()->first, DriveSpace::driveKey (wizard.host.root));
    }
    {
        // The files already present have the same sizes as the payload, so they are listed as
        // existing and no bytes are needed. Growing VST3_64 to 1007 bytes frees 1000 on
        // replacement. A 500-byte extra file in the AAX bundle is counted as freed too. Together
        // they give -1500.
        SCOPED_TRACE ("the same build over itself, and a larger earlier version");
        TargetWizard wizard;

        for (auto& s : allTargets)
            useFolder (wizard, s, "plugins/" + s);

        writeBytes (wizard.path ("plugins/VST_32/Lumatrace.dll"), 6);
        writeBytes (wizard.path ("plugins/VST_64/Lumatrace.dll"), 6);
        writeBytes (wizard.path ("plugins/VST3_32/Lumatrace.vst3"), 7);
        writeBytes (wizard.path ("plugins/VST3_64/Lumatrace.vst3"), 7);
        writeBytes (wizard.path ("plugins/AAX_64/Lumatrace.aaxplugin/Contents/x64/Lumatrace.aaxplugin"), 3);

        auto p = plan (wizard);
        EXPECT_EQ (p.existing.size(), 5);
        EXPECT_TRUE (p.files.isEmpty());
        EXPECT_EQ (p.space.begin()->second.required, 0);

        writeBytes (wizard.path ("plugins/VST3_64/Lumatrace.vst3"), 1007);
        writeBytes (wizard.path ("plugins/AAX_64/Lumatrace.aaxplugin/Contents/Resources/old.bin"), 500);
        p = plan (wizard);
        EXPECT_EQ (p.space.begin()->second.required, -1500);
    }
    {
        // Two ticked rows share one missing folder, and it is listed once per row. Their two files
        // need 7+7 = 14 bytes. The unticked VST_32 row's existing file is not listed.
        SCOPED_TRACE ("two targets on one missing folder, an unticked target with a file, uninstall mode");
        TargetWizard wizard;
        useFolder (wizard, "VST3_32", "missing/VST3");
        useFolder (wizard, "VST3_64", "missing/VST3");
        useFolder (wizard, "VST_32", "plugins/VST", false);
        useFolder (wizard, "VST_64", "plugins/VST64", false);
        useFolder (wizard, "AAX_64", "plugins/AAX", false);
        writeBytes (wizard.path ("plugins/VST/Lumatrace.dll"), 10);

        auto p = plan (wizard);
        EXPECT_EQ (p.directories, juce::Array<juce::File> ({ wizard.path ("missing/VST3"), wizard.path ("missing/VST3") }));
        EXPECT_EQ (p.files.size(), 2);
        EXPECT_TRUE (p.existing.isEmpty());
        EXPECT_EQ (p.space.begin()->second.required, 14);

        // After ticking VST_32 and planning without measuring, only its existing file is listed,
        // nothing is needed, and available stays at -1.
        wizard.target ("VST_32")->installToggle.setToggleState (true, juce::dontSendNotification);
        p = plan (wizard, false);
        EXPECT_EQ (p.existing, juce::Array<juce::File> (wizard.path ("plugins/VST/Lumatrace.dll")));
        EXPECT_EQ (p.space.begin()->second.required, 0);
        EXPECT_EQ (p.space.begin()->second.available, -1);   // nothing measured when uninstalling
    }
}

// With a 32-bit operating system, only the two 32-bit rows get files, needing 6+7 = 13 bytes, even
// though all five rows are ticked.
TEST (InstallPlan, A32BitHostLeavesThe64BitTargetsOut)
{
    TargetWizard wizard (TestPayload::product(), [] (TestHost& host)
    {
        host.environment.operatingSystem64Bit = false;
        host.environment.programFiles = host.root.getChildFile ("Program Files");
    });

    for (auto& s : allTargets)
        useFolder (wizard, s, "plugins/" + s);

    const auto p = plan (wizard);
    EXPECT_EQ (p.files, juce::Array<juce::File> ({ wizard.path ("plugins/VST_32/Lumatrace.dll"),
                                                  wizard.path ("plugins/VST3_32/Lumatrace.vst3") }));
    EXPECT_EQ (p.space.begin()->second.required, payloadBytes ({ "VST_32", "VST3_32" }));
}

TEST (InstallPlan, AVolumeWithTheReserveOrLessFreeOffersNothing)
{
    TargetWizard wizard;
    const auto mountPoint = wizard.path ("small volume");
    mountPoint.createDirectory();

    // Mounts an 8 MiB tmpfs for a second volume; the test skips where mounting is not allowed.
    if (std::system (("mount -t tmpfs -o size=8m tmpfs '" + mountPoint.getFullPathName() + "' 2>/dev/null").toRawUTF8()) != 0)
        GTEST_SKIP() << "this machine does not allow mounting a small volume";

    useFolder (wizard, "VST3_64", "small volume/VST3");
    useFolder (wizard, "VST_64", "plugins/VST");
    const auto p = plan (wizard);
    const auto smallKey = DriveSpace::driveKey (mountPoint.getChildFile ("VST3"));
    // Unmounts before the assertions, so a failing ASSERT cannot return while the volume is still
    // mounted.
    std::system (("umount '" + mountPoint.getFullPathName() + "'").toRawUTF8());

    // The drive key for a mounted volume is its mount path followed by a single space.
    EXPECT_EQ (smallKey, mountPoint.getFullPathName() + " ");
    ASSERT_EQ (p.space.size(), 2u);
    ASSERT_EQ (p.space.count (smallKey), 1u);
    // The small volume reports 0 available rather than its real free space, as the test's name
    // says for a volume at or under the reserve. Its 7 required bytes belong to the VST3_64 file.
    EXPECT_EQ (p.space.at (smallKey).available, 0);
    EXPECT_EQ (p.space.at (smallKey).required, 7);
}

// A file sits where the folder's parent must go, so creation fails until it is removed. Retry
// keeps asking: on the third box the callback deletes the file, so the third retry succeeds after
// 3 boxes. Ignore returns true without a folder after 1 box. Cancel returns false after 1 box.
TEST (FileOperations, TheRecoveryDialogRetriesIgnoresOrCancels)
{
    struct Case { const char* answer; bool result; bool created; int boxes; };
    const Case cases[] = { { "Retry", true, true, 3 }, { "Ignore", true, false, 1 }, { "Cancel Installation", false, false, 1 } };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.answer);
        TargetWizard wizard;
        const auto blocker = wizard.path ("blocked");
        blocker.replaceWithText ("a file where a folder must go");
        const auto folder = blocker.getChildFile ("VST3");

        // Retry twice while the file is in the way, then clear it and retry once more.
        int shown = 0;
        ModalAnswerer answerer ([&] (const ModalAnswerer::Box& box)
        {
            EXPECT_EQ (box.title, "An error has occurred");
            EXPECT_EQ (box.buttons, juce::StringArray ({ "Retry", "Ignore", "Cancel Installation" }));
            EXPECT_TRUE (box.message.startsWith ("Please close all running applications. Could not create the directory:\n"
                                                 + folder.getFullPathName() + "\n"));
            if (++shown == 3)
                blocker.deleteFile();

            return juce::String (c.answer);
        });

        EXPECT_EQ (wizard.target ("VST3_64")->createFolderWithRecovery (folder), c.result);
        EXPECT_EQ (folder.isDirectory(), c.created);
        EXPECT_EQ (answerer.getBoxes().size(), c.boxes);
    }
}

TEST (FileOperations, AFileThatCannotBeRemovedAsksUntilItCan)
{
    TargetWizard wizard;
    useFolder (wizard, "VST3_64", "plugins");
    const auto file = wizard.path ("plugins/Lumatrace.vst3");
    writeBytes (file, 5);

    // chattr +i makes the file immutable so removal fails; file systems without this flag skip the
    // test.
    if (std::system (("chattr +i '" + file.getFullPathName() + "' 2>/dev/null").toRawUTF8()) != 0)
        GTEST_SKIP() << "this file system cannot make a file immutable";

    int shown = 0;
    ModalAnswerer answerer ([&] (const ModalAnswerer::Box& box)
    {
        EXPECT_EQ (box.message, "Please close all running applications. Could not remove/replace the file:\n" + file.getFullPathName());

        // The second box clears the immutable flag, so the Retry answered here lets the next
        // attempt succeed. That gives exactly two boxes.
        if (++shown == 2)
            std::system (("chattr -i '" + file.getFullPathName() + "'").toRawUTF8());

        return juce::String ("Retry");
    });

    EXPECT_TRUE (wizard.target ("VST3_64")->removeExistingTarget());
    EXPECT_FALSE (file.exists());
    EXPECT_EQ (shown, 2);
    // The log shows a "Remove File" line followed by a "Remove Single File" line for the same
    // path.
    EXPECT_TRUE (wizard.main->getLogText().contains ("Remove File: " + file.getFullPathName() + "\nRemove Single File: "
                                                     + file.getFullPathName() + "\n"));
}

// Removing a bundle or library with 150 files is allowed, but 151 are refused. Each kind of target
// reports its own error number and deletes nothing.
TEST (FileOperations, FoldersAboveTheSafetyLimitAreRefusedUntouched)
{
    struct Case { const char* suffix; const char* item; const char* pattern; int files; int error; };
    const Case cases[] = {
        { "AAX_64", "Lumatrace.aaxplugin", "data.bin", 150, 0 },
        { "AAX_64", "Lumatrace.aaxplugin", "data.bin", 151, 82468 },
        { "ContentLibrary", "Library.Lumatrace", "preset.qex3", 150, 0 },
        { "ContentLibrary", "Library.Lumatrace", "preset.qex3", 151, 57846 },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.suffix) + " " + juce::String (c.files));
        TargetWizard wizard (TestPayload::product().folder ("ContentLibrary/").file ("ContentLibrary/a.qex3", "preset"));
        useFolder (wizard, c.suffix, "folder");
        const auto item = wizard.path ("folder").getChildFile (c.item);

        // The files are spread over three subfolders, so the limit counts files at any depth, not
        // only at the top level.
        for (int i = 0; i < c.files; ++i)
            writeBytes (item.getChildFile ("sub" + juce::String (i % 3)).getChildFile (juce::String (i) + c.pattern), 1);

        ModalAnswerer answerer;
        const auto removed = wizard.target (c.suffix)->removeExistingTarget();

        EXPECT_EQ (removed, c.error == 0);
        EXPECT_EQ (item.exists(), c.error != 0);

        if (c.error != 0)
        {
            EXPECT_EQ (answerer.getMessages(), juce::StringArray ("Please contact support: Error Number: " + juce::String (c.error)
                                                                  + "\n" + item.getFullPathName()));
            EXPECT_EQ (item.findChildFiles (juce::File::findFiles, true, "*").size(), c.files);
        }
    }
}

// Removing the library deletes the four files written in the first loop, "Sub/c.QEX3" included,
// and keeps the user's two files. Because files remain, no "Delete Empty Folder" step is logged.
// The AAX bundle, made read-only throughout, is removed whole without any box, while its chosen
// parent folder stays.
TEST (FileOperations, ALibraryKeepsTheUsersFilesAndAReadOnlyBundleGoesWhole)
{
    TargetWizard wizard (TestPayload::product().folder ("ContentLibrary/").file ("ContentLibrary/a.qex3", "preset"));
    useFolder (wizard, "ContentLibrary", "library");
    useFolder (wizard, "AAX_64", "aax");

    const auto library = wizard.path ("library/Library.Lumatrace");
    for (auto name : { "a.qex3", "b.qex3_relocated", "notes.txt", "Sub/c.QEX3" })
        writeBytes (library.getChildFile (name), 2);
    for (auto name : { "mine.wav", "Sub/mine.doc" })
        writeBytes (library.getChildFile (name), 2);

    const auto bundle = wizard.path ("aax/Lumatrace.aaxplugin");
    writeBytes (bundle.getChildFile ("Contents/x64/Lumatrace.aaxplugin"), 3);
    bundle.getChildFile ("Contents/x64/Lumatrace.aaxplugin").setReadOnly (true);
    bundle.setReadOnly (true, true);

    ModalAnswerer answerer;
    EXPECT_TRUE (wizard.target ("ContentLibrary")->removeExistingTarget());
    EXPECT_TRUE (wizard.target ("AAX_64")->removeExistingTarget());

    EXPECT_EQ (library.findChildFiles (juce::File::findFiles, true, "*").size(), 2);
    EXPECT_TRUE (library.getChildFile ("Sub/mine.doc").existsAsFile());
    EXPECT_FALSE (wizard.main->getLogText().contains ("Delete Empty Folder"));
    EXPECT_FALSE (bundle.exists());
    EXPECT_TRUE (wizard.path ("aax").isDirectory());   // the chosen folder stays
    EXPECT_TRUE (answerer.getBoxes().isEmpty());
}

// Install creates the missing folder and then logs Create Path, Remove File and Create File, in
// that order. It leaves the AAX bundle marked read-only and stores each chosen folder under both a
// product-specific key and a generic key.
TEST (InstallRuns, InstallWritesRemembersAndUninstallRemoves)
{
    TargetWizard wizard;
    useFolder (wizard, "VST3_64", "new/VST3");
    useFolder (wizard, "AAX_64", "aax");
    auto* vst3 = wizard.target ("VST3_64");
    auto* aax = wizard.target ("AAX_64");
    const auto file = wizard.path ("new/VST3/Lumatrace.vst3");

    ModalAnswerer answerer;
    EXPECT_TRUE (vst3->installTarget());
    EXPECT_TRUE (aax->installTarget());
    EXPECT_TRUE (answerer.getBoxes().isEmpty());

    EXPECT_EQ (file.loadFileAsString(), "vst3 64");
    EXPECT_EQ (wizard.path ("aax/Lumatrace.aaxplugin/Contents/x64/Lumatrace.aaxplugin").loadFileAsString(), "aax");
    EXPECT_TRUE (isMarkedReadOnly (wizard.path ("aax/Lumatrace.aaxplugin")));
    EXPECT_TRUE (wizard.main->getLogText().contains ("Create Path: " + wizard.path ("new/VST3").getFullPathName() + "\n"
                                                     "Remove File: " + file.getFullPathName() + "\n"
                                                     "Create File: " + file.getFullPathName() + "\n"));
    EXPECT_EQ (vst3->rowStatus, "finished");

    auto& settings = wizard.main->getSettings();
    EXPECT_EQ (settings.getValue ("InstallLocation_Lumatrace_VST3_64", ""), wizard.path ("new/VST3").getFullPathName());
    EXPECT_EQ (settings.getValue ("InstallLocation_VST3_64", ""), wizard.path ("new/VST3").getFullPathName());

    // Reinstalling replaces the read-only bundle; uninstalling removes both and keeps the settings.
    EXPECT_TRUE (aax->installTarget());
    EXPECT_TRUE (vst3->uninstallTarget());
    EXPECT_TRUE (aax->uninstallTarget());
    EXPECT_FALSE (file.exists());
    EXPECT_FALSE (wizard.path ("aax/Lumatrace.aaxplugin").exists());
    EXPECT_TRUE (wizard.path ("aax").isDirectory());
    EXPECT_EQ (settings.getValue ("InstallLocation_AAX_64", ""), wizard.path ("aax").getFullPathName());

    // An unticked row does nothing at all.
    const auto log = wizard.main->getLogText();
    // With the row unticked, installTarget returns true without writing to the log or changing
    // rowStatus; the status is cleared first so any write would show.
    vst3->installToggle.setToggleState (false, juce::dontSendNotification);
    vst3->rowStatus = {};
    EXPECT_TRUE (vst3->installTarget());
    EXPECT_EQ (wizard.main->getLogText(), log);
    EXPECT_EQ (vst3->rowStatus, "");
}

TEST (InstallRuns, ADamagedPluginFileIsNeverWritten)
{
    // The VST3 plugin entry is replaced with a stored one, so its bytes appear as plain text in
    // the archive and can be found and changed in place.
    auto archive = TestPayload::product().without ("VST3 64bit/Lumatrace.vst3")
                       .file ("VST3 64bit/Lumatrace.vst3", "stored plugin bytes", false).build();
    auto* begin = static_cast<char*> (archive.getData());
    const std::string text ("stored plugin bytes");
    auto* at = std::search (begin, begin + archive.getSize(), text.begin(), text.end());
    ASSERT_NE (at, begin + archive.getSize());
    // Changing one byte makes the stored content differ from what the archive records for it.
    at[0] = 'S';

    TestHost host;
    MyLookAndFeel lookAndFeel;
    MainContentComponent main ("", &lookAndFeel, host.environment, PayloadChunks::referringTo (archive));
    // The fourth row is VST3_64; the assertion guards this index.
    auto* vst3 = main.getTargets()[3];
    ASSERT_EQ (vst3->getKeySuffix(), "VST3_64");
    vst3->folderChooser.setCurrentFile (host.root.getChildFile ("VST3"), false, juce::dontSendNotification);

    ModalAnswerer answerer;
    // installTarget still returns true, while the box reports error 42568 with the target path and
    // no file is created.
    EXPECT_TRUE (vst3->installTarget());   // reported, and the run goes on
    const auto target = host.root.getChildFile ("VST3/Lumatrace.vst3");
    EXPECT_EQ (answerer.getMessages(), juce::StringArray ("Please contact support: Error Number: 42568\n" + target.getFullPathName()));
    EXPECT_FALSE (target.exists());
}
