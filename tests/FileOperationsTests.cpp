/*
 * Exercises the installer's targets on real folders. The tests cover the Retry/Ignore/Cancel
 * recovery box, a file that stays locked until the second box, the 150-file limit, libraries that
 * keep files the installer does not own, cancelled listings, writes cut short by a file-size
 * limit, and links inside installed items. OutsideFolder records the contents and modes of a user
 * folder so that later states can be compared with it. FileSizeLimit lowers the process's
 * file-size limit for a scope. Boxes are answered by a ModalAnswerer, whose record of shown boxes
 * each test compares with what it expects.
 */
#include "support/ModalAnswerer.h"
#include "support/SearchWindowWatcher.h"
#include "support/TestHelpers.h"
#include "support/Wizard.h"

#include "engine/SafeFileWriter.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

namespace
{
    // A folder of the user's own that a link inside an installed item leads to: a text, a preset and
    // a read-only preset, all of whose bytes and modes must survive whatever the installer does.
    struct OutsideFolder
    {
        // Builds the folder with three files, locks one of them, and records its description as
        // the state that every later check must match.
        explicit OutsideFolder (const juce::File& location) : folder (location)
        {
            folder.createDirectory();
            folder.getChildFile ("keep.txt").replaceWithText ("the user's notes");
            folder.getChildFile ("keep.qex3").replaceWithText ("the user's preset");
            folder.getChildFile ("locked.qex3").replaceWithText ("a preset the user locked");
            folder.getChildFile ("locked.qex3").setReadOnly (true);
            before = describe();
        }

        // Gives one line per entry below the folder, holding the relative path, the mode bits in
        // hex and the contents.
        juce::String describe() const
        {
            juce::StringArray lines;

            for (const auto& entry : juce::RangedDirectoryIterator (folder, true, "*", juce::File::findFilesAndDirectories))
            {
                struct stat info;
                stat (entry.getFile().getFullPathName().toRawUTF8(), &info);
                // Including the mode catches a read-only flag that was cleared even when the bytes
                // are unchanged.
                lines.add (entry.getFile().getRelativePathFrom (folder) + " " + juce::String::toHexString ((int) info.st_mode)
                           + " " + entry.getFile().loadFileAsString());
            }

            // Sorting makes the text independent of the order in which the iterator yields
            // entries.
            lines.sort (false);
            return lines.joinIntoString ("\n");
        }

        juce::File folder;
        juce::String before;
    };

    // A file-size limit for this process while it lives: writes that would grow a file past it fail
    // part-way, as on a full disk.
    struct FileSizeLimit
    {
        // Takes effect at once for the whole process and lasts until destruction.
        explicit FileSizeLimit (rlim_t bytes)
        {
            getrlimit (RLIMIT_FSIZE, &previous);
            // Ignoring SIGXFSZ turns a write past the limit into a failed write instead of ending
            // the process.
            previousHandler = signal (SIGXFSZ, SIG_IGN);
            // Only the soft limit is lowered; the hard limit stays, so the destructor can raise
            // the soft limit back.
            rlimit limit { bytes, previous.rlim_max };
            setrlimit (RLIMIT_FSIZE, &limit);
        }

        ~FileSizeLimit()
        {
            setrlimit (RLIMIT_FSIZE, &previous);
            signal (SIGXFSZ, previousHandler);
        }

        rlimit previous {};
        void (*previousHandler) (int) = nullptr;
    };
}

// In every case the same blocker, a file standing where the folder's parent must be, makes the
// first attempt fail.
TEST (FileOperations, TheRecoveryDialogRetriesIgnoresOrCancels)
{
    struct Case
    {
        const char* answer;
        bool result;
        bool created;
        int boxes;
    };
    const Case cases[] = {
        { "Retry",               true,  true,  3 },
        { "Ignore",              true,  false, 1 },
        { "Cancel Installation", false, false, 1 }
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.answer);
        Wizard wizard;
        const auto blocker = wizard.path ("blocked");
        blocker.replaceWithText ("a file where a folder must go");
        const auto folder = blocker.getChildFile ("VST3");

        // Retry twice while the file is in the way, then clear it and retry once more.
        int shown = 0;
        ModalAnswerer answerer ([&] (const ModalAnswerer::Box& box) {
            EXPECT_EQ (box.title, "An error has occurred");
            EXPECT_EQ (box.buttons, juce::StringArray ({ "Retry", "Ignore", "Cancel Installation" }));
            EXPECT_TRUE (box.message.startsWith ("Please close all running applications. Could not create the directory:\n"
                                                 + folder.getFullPathName() + "\n"));
            // Only the Retry case reaches a third box. Deleting the blocker then lets the next
            // attempt succeed, so Retry gives 3 boxes and a folder. Ignore returns true after one
            // box with no folder; Cancel returns false.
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
    Wizard wizard;
    wizard.useFolder ("VST3_64", "plugins");
    const auto file = wizard.path ("plugins/Lumatrace.vst3");
    writeBytes (file, 5);

    // chattr +i needs privileges and a file system that supports it; without them the test is
    // skipped.
    if (std::system (("chattr +i '" + file.getFullPathName() + "' 2>/dev/null").toRawUTF8()) != 0)
        GTEST_SKIP() << "this file system cannot make a file immutable";

    int shown = 0;
    ModalAnswerer answerer ([&] (const ModalAnswerer::Box& box) {
        EXPECT_EQ (box.message, "Please close all running applications. Could not remove/replace the file:\n" + file.getFullPathName());

        // The second box clears the immutable flag, so the retry after it removes the file and no
        // third box is shown.
        if (++shown == 2)
            std::system (("chattr -i '" + file.getFullPathName() + "'").toRawUTF8());

        return juce::String ("Retry");
    });

    EXPECT_TRUE (wizard.target ("VST3_64")->removeExistingTarget());
    EXPECT_FALSE (file.exists());
    EXPECT_EQ (shown, 2);
    // The log shows the general removal line followed by the one for a single file.
    EXPECT_TRUE (wizard.main->getLogText().contains ("Remove File: " + file.getFullPathName() + "\nRemove Single File: "
                                                     + file.getFullPathName() + "\n"));
}

// 150 files is the most an item may hold and still be removed. One more file makes each kind of
// target refuse with its own error number and leave every file in place.
TEST (FileOperations, FoldersAboveTheSafetyLimitAreRefusedUntouched)
{
    struct Case
    {
        const char* suffix;
        const char* item;
        const char* pattern;
        int files;
        int error;
    };
    const Case cases[] = {
        { "AAX_64",         "Lumatrace.aaxplugin", "data.bin",    150, 0     },
        { "AAX_64",         "Lumatrace.aaxplugin", "data.bin",    151, 82468 },
        { "ContentLibrary", "Library.Lumatrace",   "preset.qex3", 150, 0     },
        { "ContentLibrary", "Library.Lumatrace",   "preset.qex3", 151, 57846 },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.suffix) + " " + juce::String (c.files));
        Wizard wizard (productWithLibrary());
        wizard.useFolder (c.suffix, "folder");
        const auto item = wizard.path ("folder").getChildFile (c.item);

        // Spreads the files over three sub-folders, sub0 to sub2, so the count is taken over a
        // tree rather than one folder.
        for (int i = 0; i < c.files; ++i)
            writeBytes (item.getChildFile ("sub" + juce::String (i % 3)).getChildFile (juce::String (i) + c.pattern), 1);

        ModalAnswerer answerer;
        const auto removed = wizard.target (c.suffix)->removeExistingTarget();

        EXPECT_EQ (removed, c.error == 0);
        EXPECT_EQ (item.exists(), c.error != 0);

        if (c.error != 0)
        {
            // The box gives the error number with the item's path on the next line.
            EXPECT_EQ (answerer.getMessages(), juce::StringArray ("Please contact support: Error Number: " + juce::String (c.error)
                                                                  + "\n" + item.getFullPathName()));
            EXPECT_EQ (item.findChildFiles (juce::File::findFiles, true, "*").size(), c.files);
        }
    }
}

TEST (FileOperations, ALibraryKeepsTheUsersFilesAndAReadOnlyBundleGoesWhole)
{
    Wizard wizard (productWithLibrary());
    wizard.useFolder ("ContentLibrary", "library");
    wizard.useFolder ("AAX_64", "aax");

    const auto library = wizard.path ("library/Library.Lumatrace");
    // Six files go in across these two loops. After removal only two are expected to remain,
    // Sub/mine.doc among them.
    for (auto name : { "a.qex3", "b.qex3_relocated", "notes.txt", "Sub/c.QEX3" })
        writeBytes (library.getChildFile (name), 2);
    for (auto name : { "mine.wav", "Sub/mine.doc" })
        writeBytes (library.getChildFile (name), 2);

    const auto bundle = wizard.path ("aax/Lumatrace.aaxplugin");
    writeBytes (bundle.getChildFile ("Contents/x64/Lumatrace.aaxplugin"), 3);
    bundle.getChildFile ("Contents/x64/Lumatrace.aaxplugin").setReadOnly (true);
    // The bundle and everything in it are made read-only; removal must still take it away whole.
    bundle.setReadOnly (true, true);

    ModalAnswerer answerer;
    EXPECT_TRUE (wizard.target ("ContentLibrary")->removeExistingTarget());
    EXPECT_TRUE (wizard.target ("AAX_64")->removeExistingTarget());

    EXPECT_EQ (library.findChildFiles (juce::File::findFiles, true, "*").size(), 2);
    EXPECT_TRUE (library.getChildFile ("Sub/mine.doc").existsAsFile());
    // The library still holds files, so none of its folders is deleted as empty.
    EXPECT_FALSE (wizard.main->getLogText().contains ("Delete Empty Folder"));
    EXPECT_FALSE (bundle.exists());
    EXPECT_TRUE (wizard.path ("aax").isDirectory());   // the chosen folder stays
    EXPECT_TRUE (answerer.getBoxes().isEmpty());
}

TEST (FileOperations, ACountThatIsNotTheWholeTruthDeletesNothing)
{
    struct Case
    {
        const char* name;
        const char* target;
        int cancelledListing;
        int error;
    };
    // cancelledListing picks which search window is cancelled: the first one for the bundle, the
    // first or the second for the library.
    const Case cases[] = {
        { "bundle, its count cancelled",                  "AAX_64",         1, 82468 },
        { "library, the count of its presets cancelled",  "ContentLibrary", 1, 57846 },
        { "library, the count of what remains cancelled", "ContentLibrary", 2, 0     },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        Wizard wizard (productWithLibrary());
        wizard.useFolder (c.target, "folder");
        const auto item = wizard.target (c.target)->targetFile();

        // Enough folders for the listing to be still under way when its window is cancelled.
        for (int i = 0; i < 4000; ++i)
            item.getChildFile ("empty/" + juce::String (i)).createDirectory();

        writeBytes (item.getChildFile ("old.qex3"), 4);
        writeBytes (item.getChildFile ("mine.wav"), 4);

        ModalAnswerer answerer;
        auto removed = false;

        {
            int listings = 0;
            SearchWindowWatcher canceller ([&] (juce::AlertWindow& window) {
                if (++listings == c.cancelledListing)
                    pressCancel (window);
            });

            removed = wizard.target (c.target)->removeExistingTarget();
        }

        // Cancelling the bundle's count, or the library's count of presets, refuses the removal
        // with an error and deletes nothing. Cancelling the library's second listing still removes
        // the preset, without a box.
        EXPECT_EQ (removed, c.error == 0);
        // mine.wav stays in every case.
        EXPECT_TRUE (item.getChildFile ("mine.wav").existsAsFile());
        EXPECT_EQ (item.getChildFile ("old.qex3").existsAsFile(), c.error != 0);
        EXPECT_EQ (answerer.getMessages(), c.error == 0 ? juce::StringArray()
                                                        : juce::StringArray ("Please contact support: Error Number: " + juce::String (c.error)
                                                                             + "\n" + item.getFullPathName()));
    }
}

TEST (FileOperations, ALibraryIsWritableAfterItsRemovalEvenWhenNothingMatched)
{
    Wizard wizard (productWithLibrary());
    wizard.useFolder ("ContentLibrary", "library");
    const auto library = wizard.path ("library/Library.Lumatrace");
    writeBytes (library.getChildFile ("mine.wav"), 4);
    // The whole library, mine.wav included, is read-only. Removal must leave it writable even
    // though it held no file of the library's own to delete.
    library.setReadOnly (true, true);

    ModalAnswerer answerer;
    EXPECT_TRUE (wizard.target ("ContentLibrary")->removeExistingTarget());
    EXPECT_TRUE (library.getChildFile ("mine.wav").existsAsFile());
    EXPECT_FALSE (isMarkedReadOnly (library));
}

TEST (FileOperations, AShortWriteIsAFailedWriteThatLeavesTheOldFileWhole)
{
    // The plugin's entry is replaced by 4790 bytes, more than the 4096-byte limit used below, so
    // writing it must fail part-way.
    Wizard wizard (TestPayload::product().without ("VST3 64bit/Lumatrace.vst3").file ("VST3 64bit/Lumatrace.vst3", juce::String::repeatedString ("v", 4790)));
    wizard.useFolder ("VST3_64", "plugins");
    wizard.make ("plugins/");
    const auto plugin = wizard.path ("plugins/Lumatrace.vst3");
    const auto settingsFile = wizard.main->getSettings().getFile();

    {
        SCOPED_TRACE ("the safe writer");
        const auto file = wizard.path ("plugins/data.bin");
        file.replaceWithText ("old");
        const FileSizeLimit limit (4096);
        // 8000 bytes cannot fit under 4096, so the write fails and the old three bytes stay as
        // they were.
        EXPECT_FALSE (SafeFileWriter::write (file, juce::MemoryBlock (8000, true)));
        EXPECT_EQ (file.loadFileAsString(), "old");
        file.deleteFile();
    }
    {
        SCOPED_TRACE ("a plugin file");
        int dialogs = 0;
        ModalAnswerer answerer ([&] (const ModalAnswerer::Box& box) {
            ++dialogs;
            EXPECT_EQ (box.message, "Please close all running applications. Could not create the file:\n" + plugin.getFullPathName());
            return juce::String ("Cancel Installation");
        });

        const FileSizeLimit limit (4096);
        // Answering Cancel Installation to the single box makes the install return false and
        // leaves neither the plugin nor any other entry in the folder.
        EXPECT_FALSE (wizard.target ("VST3_64")->installTarget());
        EXPECT_EQ (dialogs, 1);
        EXPECT_FALSE (plugin.exists());
        EXPECT_TRUE (wizard.path ("plugins").findChildFiles (juce::File::findFilesAndDirectories, false, "*").isEmpty());
    }
    {
        SCOPED_TRACE ("the settings file");
        {
            // Closing this first store writes the remembered folder, so the file holds it before
            // any limit is set.
            KestrinProperties settings (wizard.host.environment.allUsersDataFolder);
            settings.setValue ("InstallLocation_VST3_64", "/remembered/folder");
        }

        const auto before = settingsFile.loadFileAsString();
        ASSERT_TRUE (before.contains ("/remembered/folder"));

        // Five hundred characters, enough to push the file past a limit only 100 bytes above its
        // current size.
        const auto longPath = juce::String::repeatedString ("/long", 100);

        {
            KestrinProperties settings (wizard.host.environment.allUsersDataFolder);

            {
                // The limit allows just 100 bytes more than the current file, so the long path
                // makes the new file too big.
                const FileSizeLimit limit ((rlim_t) before.length() + 100);
                settings.setValue ("InstallLocation_AAX_64", longPath);
                EXPECT_FALSE (settings.flush());
                EXPECT_EQ (settingsFile.loadFileAsString(), before);
                // No hidden temporary file is left beside the settings file after the failed
                // flush.
                EXPECT_TRUE (hiddenEntriesOf (settingsFile.getParentDirectory()).isEmpty());
            }

            // A failed flush keeps the value in memory.
            EXPECT_EQ (settings.getValue ("InstallLocation_AAX_64", ""), longPath);
        }

        // The value stayed in memory and went out with the next write, when the store closed.
        EXPECT_TRUE (settingsFile.loadFileAsString().contains (longPath));
    }
}

TEST (InstalledItems, ALinkInsideALibraryOrBundleIsNeverFollowed)
{
    // The payload's library has a preset at its top and one in ext/, the folder that is a link in
    // the installed library below.
    auto payload = TestPayload::product()
                       .folder ("ContentLibrary/")
                       .file ("ContentLibrary/a.qex3", "preset a")
                       .folder ("ContentLibrary/ext/")
                       .file ("ContentLibrary/ext/new.qex3", "new");
    Wizard wizard (payload);

    // Each product target first gets a folder named "unused"; the two under test are then given
    // their own folders.
    for (auto& s : productTargets())
        wizard.useFolder (s, "unused", false);

    wizard.useFolder ("ContentLibrary", "library");
    wizard.useFolder ("AAX_64", "aax");

    OutsideFolder outside (wizard.path ("Samples"));
    ASSERT_EQ (juce::StringArray::fromLines (outside.before).size(), 3) << outside.before;
    const auto library = wizard.path ("library/Library.Lumatrace");
    const auto bundle = wizard.path ("aax/Lumatrace.aaxplugin");
    writeBytes (library.getChildFile ("a.qex3"), 5);
    // Both items get a link to the user's folder: the library's ext and the bundle's
    // Contents/Resources.
    makeLink (library.getChildFile ("ext"), outside.folder);
    writeBytes (bundle.getChildFile ("Contents/x64/Lumatrace.aaxplugin"), 3);
    makeLink (bundle.getChildFile ("Contents/Resources"), outside.folder);
    // Only the bundle's own folder is made read-only, not its contents.
    bundle.setReadOnly (true, false);

    // The plan counts what the removal frees inside the items only: the library's old preset
    // (5 bytes) against its 11 new ones, and the bundle's module against its new one.
    const auto p = wizard.plan();
    // The space map has one entry because all the folders lie on one volume.
    ASSERT_EQ (p.space.size(), 1u);
    EXPECT_EQ (p.space.begin()->second.required, 11 - 5 + 3 - 3);

    ModalAnswerer answerer;
    // Both installs report success even though one library entry is refused.
    EXPECT_TRUE (wizard.target ("ContentLibrary")->installTarget());
    EXPECT_TRUE (wizard.target ("AAX_64")->installTarget());

    // The payload's entry below the linked sub-folder is refused, not written through the link.
    ASSERT_EQ (answerer.getBoxes().size(), 1);
    EXPECT_EQ (answerer.getBoxes()[0].title, "Error");
    EXPECT_TRUE (answerer.getMessages()[0].contains ("Refused to write outside")) << answerer.getMessages()[0];
    // a.qex3 now holds the payload's bytes, so the library's own files were replaced.
    EXPECT_EQ (library.getChildFile ("a.qex3").loadFileAsString(), "preset a");
    EXPECT_TRUE (library.getChildFile ("ext").isSymbolicLink());
    EXPECT_EQ (bundle.getChildFile ("Contents/x64/Lumatrace.aaxplugin").loadFileAsString(), "aax");
    // The bundle's link does not survive installation, while the library's link does.
    EXPECT_FALSE (bundle.getChildFile ("Contents/Resources").isSymbolicLink());
    // Neither install changed a byte or a mode in the user's folder.
    EXPECT_EQ (outside.describe(), outside.before);

    EXPECT_TRUE (wizard.target ("ContentLibrary")->uninstallTarget());
    EXPECT_TRUE (wizard.target ("AAX_64")->uninstallTarget());
    EXPECT_FALSE (bundle.exists());
    EXPECT_TRUE (library.getChildFile ("ext").isSymbolicLink());   // the user's link is none of the library's files
    EXPECT_EQ (outside.describe(), outside.before);
}
