/*
 * Checks engine pieces, mostly through a test Wizard built from a payload: megabyte formatting and
 * path joining, verified reading of payload entries, unpacking a folder's entries into a
 * destination, the safe file writer, per-volume free-space keys and the setup log window.
 * Unpacking is tested with empty files, paths that try to leave the destination, a damaged entry
 * and symbolic links. Tests that must show no box, or one particular box, hold a ModalAnswerer and
 * compare its recorded messages with what they expect.
 */
#include "engine/DriveSpace.h"
#include "engine/SafeFileWriter.h"
#include "support/ModalAnswerer.h"
#include "support/Wizard.h"

#include <gtest/gtest.h>

namespace
{
    // The module under Contents/x64 is not added here, yet the unpacking test finds it with the
    // text "aax", so it comes with the product payload itself.
    juce::MemoryBlock bundlePayload()
    {
        return TestPayload::product()
            .folder ("AAX/Lumatrace.aaxplugin/Contents/Resources/")
            .file ("AAX/Lumatrace.aaxplugin/Contents/Resources/data.bin", "resource bytes", false)
            .file ("AAX/Lumatrace.aaxplugin/Contents/Resources/empty.txt", "", false)
            .file ("AAX/Lumatrace.aaxplugin/desktop.ini", "[.ShellClassInfo]", true)
            .build();
    }
}

// Each case goes through megabytes() and then formatMegabytes(). A positive byte count rounds up
// to whole megabytes: 1 byte shows as 1 MB, and 999000001 bytes become 1000 MB, which crosses into
// gigabytes and shows as 1.00 GB. Below 1000 MB the text is a whole number; from 1000 MB on it is
// gigabytes with two decimals.
TEST (PageTexts, MegabytesAndTheirFormat)
{
    struct Case { juce::int64 bytes; const char* text; };
    const Case cases[] = {
        { 1500000000, "1.50 GB" },
        { 1000000000, "1.00 GB" },
        { 999000000, "999 MB" },
        { 999000001, "1.00 GB" },     // 1000 MB after rounding up
        { 1, "1 MB" },
        { 0, "0 MB" },
        { -5000000, "-4 MB" },        // toward zero for a freed amount
        { -1, "0 MB" },
    };

    for (auto& c : cases)
        EXPECT_EQ (MainContentComponent::formatMegabytes (MainContentComponent::megabytes (c.bytes)), c.text) << c.bytes;

    // joinLines ends every path with a newline, so an empty list gives an empty string rather than
    // a lone newline.
    EXPECT_EQ (MainContentComponent::joinLines ({}), "");
    EXPECT_EQ (MainContentComponent::joinLines ({ juce::File ("/a/b"), juce::File ("/c") }), "/a/b\n/c\n");
}

// The damaged payload differs from the intact one only in the entry holding "original stored
// text"; only that entry must be refused, while the others in the same payload still read.
TEST (PayloadIntegrity, AnEntryWhoseBytesDifferFromTheRecordIsRefused)
{
    const auto intact = TestPayload::product().file ("Docs/stored.txt", "original stored text", false).build();
    Wizard good (intact);
    Wizard bad (TestPayload::damaged (intact, "original stored text"));

    juce::MemoryBlock data;
    // The name is looked up without regard to case: "docs/STORED.txt" finds "Docs/stored.txt".
    EXPECT_TRUE (good.main->readVerifiedEntry ("docs/STORED.txt", data));
    EXPECT_EQ (data.toString(), "original stored text");

    EXPECT_FALSE (bad.main->readVerifiedEntry ("Docs/stored.txt", data));
    // Damage to one entry does not refuse the rest: the version record in the same payload still
    // verifies.
    EXPECT_TRUE (bad.main->readVerifiedEntry ("metaData/version.txt", data));
    // A name with no entry fails just as a damaged one does.
    EXPECT_FALSE (bad.main->readVerifiedEntry ("Docs/missing.txt", data));
}

// Entries below the prefix land inside the destination at their paths relative to the prefix. The
// test creates the destination before unpacking.
TEST (ExtractFolderEntries, UnpacksFoldersFilesAndEmptyFilesBelowThePrefix)
{
    Wizard wizard (bundlePayload());
    const auto bundle = wizard.path ("Plug-Ins/Lumatrace.aaxplugin");
    bundle.createDirectory();

    EXPECT_EQ (wizard.main->extractFolderEntries ("AAX/Lumatrace.aaxplugin/", bundle).error, "");

    EXPECT_EQ (bundle.getChildFile ("Contents/x64/Lumatrace.aaxplugin").loadFileAsString(), "aax");
    EXPECT_EQ (bundle.getChildFile ("Contents/Resources/data.bin").loadFileAsString(), "resource bytes");
    // An entry with no bytes still becomes a file, of size 0.
    EXPECT_TRUE (bundle.getChildFile ("Contents/Resources/empty.txt").existsAsFile());
    EXPECT_EQ (bundle.getChildFile ("Contents/Resources/empty.txt").getSize(), 0);
    EXPECT_EQ (bundle.getChildFile ("desktop.ini").loadFileAsString(), "[.ShellClassInfo]");
}

TEST (ExtractFolderEntries, NothingIsWrittenOutsideTheDestination)
{
    struct Case { const char* name; const char* entry; };
    const Case cases[] = {
        { "parent step", "Bundle/../escaped.txt" },
        { "deeper parent step", "Bundle/inner/../../escaped.txt" },
        { "absolute", "Bundle///tmp/escaped.txt" },   // one leading separator is dropped, the next makes it absolute
        { "backslash parent step", "Bundle/..\\escaped.txt" },
        { "drive", "Bundle/C:/escaped.txt" },
    };

    // Each case gets its own Wizard, so a file written by one case cannot hide the failure of
    // another.
    for (auto& c : cases)
    {
        Wizard wizard (TestPayload::product().folder ("Bundle/").file (c.entry, "outside"));
        const auto destination = wizard.path ("dest/Bundle");
        destination.createDirectory();

        const auto error = wizard.main->extractFolderEntries ("Bundle/", destination).error;

        // The refusal must come back as an error. The checks below look for the file in the
        // destination's parent, in the Wizard's top folder and in /tmp, where the escaping paths
        // would lead.
        EXPECT_TRUE (error.startsWith ("Refused to write outside")) << c.name << ": " << error;
        EXPECT_FALSE (wizard.path ("dest/escaped.txt").exists()) << c.name;
        EXPECT_FALSE (wizard.path ("escaped.txt").exists()) << c.name;
        EXPECT_FALSE (juce::File ("/tmp/escaped.txt").exists()) << c.name;
    }
}

TEST (ExtractFolderEntries, ADamagedEntryIsReportedAndStopsTheUnpacking)
{
    // The damaged entry is data.bin; nothing from it onwards may be unpacked.
    Wizard wizard (TestPayload::damaged (bundlePayload(), "resource bytes"));
    const auto bundle = wizard.path ("Lumatrace.aaxplugin");
    bundle.createDirectory();

    ModalAnswerer answerer;
    const auto unpacked = wizard.main->extractFolderEntries ("AAX/Lumatrace.aaxplugin/", bundle);

    EXPECT_TRUE (unpacked.damaged);
    // The damage is shown in one box carrying an error number, and unpacked.damaged is set for the
    // caller.
    EXPECT_EQ (answerer.getMessages(), juce::StringArray ("Please contact support: Error Number: 553565732"));
    EXPECT_FALSE (bundle.getChildFile ("Contents/Resources/data.bin").exists());
    EXPECT_FALSE (bundle.getChildFile ("desktop.ini").exists());   // nothing after the damaged entry
}

TEST (ExtractFolderEntries, SymbolicLinksPointInsideTheItemOrFail)
{
    TestHost host;
    // The links are made in a real folder first, so that the payload builder can take them from
    // disk.
    const auto source = host.root.getChildFile ("source/Bundle");
    // The framework stores a link as a link only when its target exists.
    source.getChildFile ("Versions/A").createDirectory();
    host.root.getChildFile ("outside").createDirectory();
    juce::File::createSymbolicLink (source.getChildFile ("Current"), "Versions/A", true);
    // Relative to source/Bundle, "../../outside" resolves to the host's "outside" folder, created
    // above so the link can be stored. Inside a destination it would lead out of the bundle.
    juce::File::createSymbolicLink (source.getChildFile ("Escape"), "../../outside", true);

    // Builds a payload whose link entries are taken from the links on disk; with withEscape it
    // also carries the escaping link.
    auto build = [&] (bool withEscape)
    {
        auto payload = TestPayload::product()
                           .folder ("Bundle/")
                           .folder ("Bundle/Versions/")
                           .folder ("Bundle/Versions/A/")
                           .file ("Bundle/Versions/A/module.bin", "module")
                           .link ("Bundle/Current", source.getChildFile ("Current"));

        if (withEscape)
            payload.link ("Bundle/Escape", source.getChildFile ("Escape"));

        return payload.build();
    };

    ModalAnswerer answerer;

    {
        Wizard wizard (build (false));
        const auto bundle = wizard.path ("Bundle");
        bundle.createDirectory();
        EXPECT_EQ (wizard.main->extractFolderEntries ("Bundle/", bundle).error, "");
        EXPECT_TRUE (bundle.getChildFile ("Current").isSymbolicLink());
        // The link resolves to Versions/A inside the destination, not back into source/Bundle.
        EXPECT_EQ (bundle.getChildFile ("Current").getLinkedTarget(), bundle.getChildFile ("Versions/A"));
        EXPECT_EQ (bundle.getChildFile ("Current/module.bin").loadFileAsString(), "module");
    }
    {
        Wizard wizard (build (false));
        const auto bundle = wizard.path ("Bundle");
        // create() also makes the missing bundle folder, leaving a plain empty file at the link's
        // path.
        bundle.getChildFile ("Current").create();   // a real file where the link must go
        EXPECT_EQ (wizard.main->extractFolderEntries ("Bundle/", bundle).error,
                   "Failed to create symbolic link: " + bundle.getChildFile ("Current").getFullPathName());
    }
    {
        Wizard wizard (build (true));
        const auto bundle = wizard.path ("Bundle");
        bundle.createDirectory();
        // The escaping link is refused with the same message as any other failed link.
        EXPECT_EQ (wizard.main->extractFolderEntries ("Bundle/", bundle).error,
                   "Failed to create symbolic link: " + bundle.getChildFile ("Escape").getFullPathName());
        EXPECT_FALSE (bundle.getChildFile ("Escape").isSymbolicLink());
    }

    // Link failures come back only as error text; none of the three runs shows a box.
    EXPECT_EQ (answerer.getMessages(), juce::StringArray());
}

TEST (SafeFileWriter, ReplacesWholeFilesAndKeepsEmptyOnes)
{
    TestHost host;
    const auto file = host.root.getChildFile ("plugin.dll");

    EXPECT_TRUE (SafeFileWriter::write (file, juce::MemoryBlock ("old bytes", 9)));
    // Writing shorter content replaces the whole file: no tail of "old bytes" survives.
    EXPECT_TRUE (SafeFileWriter::write (file, juce::MemoryBlock ("new", 3)));
    EXPECT_EQ (file.loadFileAsString(), "new");

    // An empty block still leaves a file of size 0; it does not delete the file.
    EXPECT_TRUE (SafeFileWriter::write (file, juce::MemoryBlock()));
    EXPECT_TRUE (file.existsAsFile());
    EXPECT_EQ (file.getSize(), 0);

    // A folder in the file's place, or a missing folder, fails without touching anything.
    host.root.getChildFile ("folder.dll").createDirectory();
    EXPECT_FALSE (SafeFileWriter::write (host.root.getChildFile ("folder.dll"), juce::MemoryBlock ("x", 1)));
    EXPECT_TRUE (host.root.getChildFile ("folder.dll").isDirectory());
    // The missing parent folder is not created.
    EXPECT_FALSE (SafeFileWriter::write (host.root.getChildFile ("missing/plugin.dll"), juce::MemoryBlock ("x", 1)));

    // folder.dll is a folder and is not counted, so the single file is plugin.dll: neither the
    // failed writes nor the successful ones left a temporary file behind.
    EXPECT_EQ (host.root.findChildFiles (juce::File::findFiles, false, "*").size(), 1);   // no temporary left
}

TEST (DriveSpace, OneKeyPerVolumeAndTheReserveKeptBack)
{
    TestHost host;
    const auto a = host.root.getChildFile ("one/plugin.dll");
    const auto b = host.root.getChildFile ("missing/deeper/plugin.vst3");
    a.getParentDirectory().createDirectory();

    // The key does not need the path to exist: a file two missing folders deep gets the same key
    // as an existing file on the same volume.
    EXPECT_EQ (DriveSpace::driveKey (a), DriveSpace::driveKey (b));
    // On Linux, /proc/self lies on a separate file system, so its key differs.
    EXPECT_EQ (DriveSpace::driveKey (juce::File ("/proc/self")) == DriveSpace::driveKey (a), false);
    // The key for the root starts with "/" followed by a space.
    EXPECT_TRUE (DriveSpace::driveKey (juce::File ("/")).startsWith ("/ "));

    const auto free = host.root.getBytesFreeOnVolume();
    const auto available = DriveSpace::measureAvailable (b, host.environment);
    EXPECT_GE (available, 0);
    // The available figure is free space less DriveSpace::reserve, floored at zero. The 64 MiB
    // tolerance allows for other writes between the two readings.
    EXPECT_NEAR ((double) available, (double) juce::jmax ((juce::int64) 0, free - DriveSpace::reserve), 64.0 * 1024 * 1024);
}

TEST (SetupLog, CtrlAltOpensTheReportWithTheCommandLineAndStartupLines)
{
    // The third argument is the command line that the log reports.
    Wizard wizard (TestPayload::product(), {}, "--verbose");
    auto& main = *wizard.main;

    // Sends a mouse-down at (10, 10) on the main component with the given modifier keys.
    auto press = [&] (juce::ModifierKeys mods)
    {
        auto source = juce::Desktop::getInstance().getMainMouseSource();
        main.mouseDown (juce::MouseEvent (source, { 10.0f, 10.0f }, mods, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                                          &main, &main, juce::Time::getCurrentTime(), { 10.0f, 10.0f },
                                          juce::Time::getCurrentTime(), 1, false));
    };

    main.showStatus ("before the log opened");
    press (juce::ModifierKeys::ctrlModifier | juce::ModifierKeys::leftButtonModifier);
    press (juce::ModifierKeys::altModifier | juce::ModifierKeys::leftButtonModifier);
    // Ctrl alone or Alt alone, even with the left button, does not open the log.
    EXPECT_FALSE (main.isLogWindowVisible());

    // Ctrl, Alt and Shift together open it; no mouse-button flag is needed.
    press (juce::ModifierKeys::ctrlModifier | juce::ModifierKeys::altModifier | juce::ModifierKeys::shiftModifier);
    EXPECT_TRUE (main.isLogWindowVisible());
    main.showStatus ("after");

    // The text area shows both kinds of line break alike.
    const auto text = main.getLogText().replace ("\r\n", "\n");
    // A status shown before the window opened is not in its text, while one shown afterwards is
    // appended with a newline.
    EXPECT_FALSE (text.contains ("before the log opened"));
    EXPECT_TRUE (text.startsWith ("\nTime and date:"));
    // After the report that opens the text come two blank lines, the command line, the setup log
    // so far and then any later statuses.
    EXPECT_TRUE (text.contains ("\n\n\nCommandLine:--verbose\n" + main.getSetupLog() + "after\n"));

    const auto report = MainContentComponent::systemReport ("\r\n");
    // Splitting on "\n" leaves a "\r" at the end of each line. removeEmptyStrings(false) keeps the
    // lines that hold only "\r", and trim() then counts them as blank.
    auto lines = juce::StringArray::fromTokens (report, "\n", "");
    lines.removeEmptyStrings (false);
    int labelled = 0, blank = 0;

    for (auto& line : lines)
        (line.trim().isEmpty() ? blank : labelled)++;

    // There are 42 labelled lines and 6 blank ones; adding or removing a report field or group
    // changes these counts.
    EXPECT_EQ (labelled, 42);
    EXPECT_EQ (blank, 6);   // the first line and five blank lines between groups
    // Groups are separated by an empty line, as between the Neon line and the working directory.
    EXPECT_TRUE (report.contains ("\r\nCPU has Neon:no\r\n\r\nCurrent working directory:"));
}
