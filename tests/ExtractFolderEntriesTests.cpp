/*
 * Covers unpacking a payload's folder entries into a destination folder through the Wizard's main
 * component. The cases are ordinary entries including an empty file, paths that would escape the
 * destination, a damaged entry that halts the work, and symbolic links. The link test runs a table
 * of three cases against one set of links made on disk.
 */
#include "support/ModalAnswerer.h"
#include "support/Wizard.h"

#include <gtest/gtest.h>

namespace
{
    // The module under Contents/x64 is not listed here; it comes with the product payload, as the
    // "aax" text found by the first test shows.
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

TEST (ExtractFolderEntries, UnpacksFoldersFilesAndEmptyFilesBelowThePrefix)
{
    Wizard wizard (bundlePayload());
    const auto bundle = wizard.path ("Plug-Ins/Lumatrace.aaxplugin");
    bundle.createDirectory();

    EXPECT_EQ (wizard.main->extractFolderEntries ("AAX/Lumatrace.aaxplugin/", bundle).error, "");

    // Only entries below the prefix are written, each at its path relative to the prefix.
    EXPECT_EQ (bundle.getChildFile ("Contents/x64/Lumatrace.aaxplugin").loadFileAsString(), "aax");
    EXPECT_EQ (bundle.getChildFile ("Contents/Resources/data.bin").loadFileAsString(), "resource bytes");
    EXPECT_TRUE (bundle.getChildFile ("Contents/Resources/empty.txt").existsAsFile());
    EXPECT_EQ (bundle.getChildFile ("Contents/Resources/empty.txt").getSize(), 0);
    EXPECT_EQ (bundle.getChildFile ("desktop.ini").loadFileAsString(), "[.ShellClassInfo]");
}

TEST (ExtractFolderEntries, NothingIsWrittenOutsideTheDestination)
{
    struct Case
    {
        const char* name;
        const char* entry;
    };
    const Case cases[] = {
        { "parent step",           "Bundle/../escaped.txt"          },
        { "deeper parent step",    "Bundle/inner/../../escaped.txt" },
        { "absolute",              "Bundle///tmp/escaped.txt"       }, // one leading separator is dropped, the next makes it absolute
        { "backslash parent step", "Bundle/..\\escaped.txt"         },
        { "drive",                 "Bundle/C:/escaped.txt"          },
    };

    for (auto& c : cases)
    {
        Wizard wizard (TestPayload::product().folder ("Bundle/").file (c.entry, "outside"));
        const auto destination = wizard.path ("dest/Bundle");
        destination.createDirectory();

        const auto error = wizard.main->extractFolderEntries ("Bundle/", destination).error;

        // Every way out must be refused with an error, and no file may appear in any of the three
        // places an escape could reach.
        EXPECT_TRUE (error.startsWith ("Refused to write outside")) << c.name << ": " << error;
        EXPECT_FALSE (wizard.path ("dest/escaped.txt").exists()) << c.name;
        EXPECT_FALSE (wizard.path ("escaped.txt").exists()) << c.name;
        EXPECT_FALSE (juce::File ("/tmp/escaped.txt").exists()) << c.name;
    }
}

TEST (ExtractFolderEntries, ADamagedEntryIsReportedAndStopsTheUnpacking)
{
    // The payload's data.bin is damaged; nothing from it onwards, in entry order, is written.
    Wizard wizard (TestPayload::damaged (bundlePayload(), "resource bytes"));
    const auto bundle = wizard.path ("Lumatrace.aaxplugin");
    bundle.createDirectory();

    ModalAnswerer answerer;
    const auto unpacked = wizard.main->extractFolderEntries ("AAX/Lumatrace.aaxplugin/", bundle);

    EXPECT_TRUE (unpacked.damaged);
    // The damage is shown to the user as one box with its error number.
    EXPECT_EQ (answerer.getMessages(), juce::StringArray ("Please contact support: Error Number: 553565732"));
    EXPECT_FALSE (bundle.getChildFile ("Contents/Resources/data.bin").exists());
    EXPECT_FALSE (bundle.getChildFile ("desktop.ini").exists());   // nothing after the damaged entry
}

TEST (ExtractFolderEntries, SymbolicLinksPointInsideTheItemOrFail)
{
    TestHost host;
    const auto source = host.root.getChildFile ("source/Bundle");
    // The framework stores a link as a link only when its target exists.
    source.getChildFile ("Versions/A").createDirectory();
    host.root.getChildFile ("outside").createDirectory();
    juce::File::createSymbolicLink (source.getChildFile ("Current"), "Versions/A", true);
    // From source/Bundle the target climbs two levels to the host's "outside" folder, created
    // above so that the link can be stored.
    juce::File::createSymbolicLink (source.getChildFile ("Escape"), "../../outside", true);

    struct Case
    {
        const char* name;
        bool withEscape;            // the payload also carries a link that leads out of the bundle
        bool fileWhereTheLinkGoes;  // a real file stands where the link "Current" must go
        const char* failingLink;    // the link whose creation fails; empty when all succeed
    };

    const Case cases[] = {
        { "a link inside the bundle",           false, false, ""        },
        { "a real file where the link must go", false, true,  "Current" },
        { "a link that leads outside",          true,  false, "Escape"  },
    };

    ModalAnswerer answerer;

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto payload = TestPayload::product()
                           .folder ("Bundle/")
                           .folder ("Bundle/Versions/")
                           .folder ("Bundle/Versions/A/")
                           .file ("Bundle/Versions/A/module.bin", "module")
                           .link ("Bundle/Current", source.getChildFile ("Current"));

        if (c.withEscape)
            payload.link ("Bundle/Escape", source.getChildFile ("Escape"));

        Wizard wizard (payload);
        const auto bundle = wizard.path ("Bundle");

        // create() also makes the bundle folder, so in both branches the bundle exists before
        // unpacking.
        if (c.fileWhereTheLinkGoes)
            bundle.getChildFile ("Current").create();
        else
            bundle.createDirectory();

        const auto error = wizard.main->extractFolderEntries ("Bundle/", bundle).error;

        if (juce::String (c.failingLink).isEmpty())
        {
            EXPECT_EQ (error, "");
            EXPECT_TRUE (bundle.getChildFile ("Current").isSymbolicLink());
            EXPECT_EQ (bundle.getChildFile ("Current").getLinkedTarget(), bundle.getChildFile ("Versions/A"));
            EXPECT_EQ (bundle.getChildFile ("Current/module.bin").loadFileAsString(), "module");
        }
        else
        {
            EXPECT_EQ (error, "Failed to create symbolic link: " + bundle.getChildFile (c.failingLink).getFullPathName());
            // A failed link leaves no link behind: the real file stays a file, and the escaping
            // link is never made.
            EXPECT_FALSE (bundle.getChildFile (c.failingLink).isSymbolicLink());
        }
    }

    // Failed links are reported only in the error text; across all three cases no box is shown.
    EXPECT_EQ (answerer.getMessages(), juce::StringArray());
}
