/*
 * start() records every message box through a ModalAnswerer while a Wizard starts from the given
 * payload. It then returns those boxes together with the exit codes, setup log, full name and
 * whether a logo exists. The startup tests show each missing or empty metadata entry causing one
 * "Something went wrong" box and an exit code from 2000 to 2004. A complete product passes, with
 * its facts logged verbatim. The last test derives the 64-bit program files folder from the system
 * one.
 */
#include "support/ModalAnswerer.h"
#include "support/Wizard.h"

#include <gtest/gtest.h>

namespace
{
    struct StartResult
    {
        juce::Array<ModalAnswerer::Box> boxes;
        juce::StringArray messages;
        juce::Array<int> exitCodes;
        juce::String setupLog;
        juce::String fullName;
        bool hasLogo = false;
    };

    StartResult start (const TestPayload& payload)
    {
        // The answerer is built before the Wizard, so it is already in place when startup shows
        // its boxes; the result is copied out before both are destroyed.
        ModalAnswerer answerer;
        Wizard wizard (payload);

        return { answerer.getBoxes(), answerer.getMessages(), wizard.host.exitCodes, wizard.main->getSetupLog(),
                 wizard.main->getFullName(), wizard.main->getLogo() != nullptr };
    }
}

TEST (StartupChecks, EachMissingFactReportsItsMessageAndExitCode)
{
    struct Case
    {
        const char* entry;
        bool emptyInsteadOfMissing;
        const char* message;
        int exitCode;
    };
    const Case cases[] = {
        { "metaData/productName.txt",    false, "missing productName",    2000 },
        { "metaData/productName.txt",    true,  "missing productName",    2000 },
        { "metaData/productNameAdd.txt", false, "missing productNameAdd", 2001 },
        { "metaData/version.txt",        true,  "missing version",        2002 },
        { "metaData/license.txt",        false, "missing licenseTxt",     2003 },
        { "metaData/license.txt",        true,  "missing licenseTxt",     2003 },
        { "metaData/logo.svg",           false, "missing logo",           2004 },
    };

    for (auto& c : cases)
    {
        // Removing and then re-adding an entry with "" turns a missing entry into an empty one.
        auto payload = TestPayload::product().without (c.entry);

        if (c.emptyInsteadOfMissing)
            payload.file (c.entry, "");

        const auto result = start (payload);

        ASSERT_EQ (result.boxes.size(), 1) << c.entry;
        EXPECT_EQ (result.boxes[0].title, "Something went wrong");
        EXPECT_EQ (result.boxes[0].message, c.message);
        EXPECT_EQ (result.boxes[0].buttons, juce::StringArray ("OK"));
        EXPECT_EQ (result.exitCodes, juce::Array<int> (c.exitCode)) << c.entry;
    }
}

TEST (StartupChecks, EveryFailedCheckIsShownInOrderAndTheLastOneSetsTheExitCode)
{
    // The default TestPayload fails all five checks, and each failure shows its own box in this
    // order.
    const auto result = start (TestPayload());

    EXPECT_EQ (result.messages, juce::StringArray ({ "missing productName", "missing productNameAdd", "missing version",
                                                     "missing licenseTxt", "missing logo" }));
    // The exit code of the last failed check, the logo's 2004, is the last one recorded.
    EXPECT_EQ (result.exitCodes.getLast(), 2004);
}

TEST (StartupChecks, ACompleteProductPassesAndLogsItsFactsVerbatim)
{
    // An empty FullName.txt is not an error; the full name falls back to the product name,
    // "Lumatrace".
    const auto result = start (TestPayload::product()
                                   .without ("metaData/FullName.txt")
                                   .file ("metaData/FullName.txt", "")
                                   .without ("metaData/version.txt")
                                   .file ("metaData/version.txt", "\n"));

    EXPECT_TRUE (result.boxes.isEmpty());
    EXPECT_TRUE (result.exitCodes.isEmpty());
    EXPECT_EQ (result.fullName, "Lumatrace");
    // The version text "\n" is logged verbatim, hence "Version: " followed by an extra blank line.
    EXPECT_TRUE (result.setupLog.endsWith ("username:'tester'\nVersion: \n\nProductName: Lumatrace\n"
                                           "FullName: Lumatrace\nProductNameAdd: Standard\n"));
}

TEST (StartupChecks, ALogoThatDoesNotDecodeFallsBackWithoutAMessage)
{
    // Content that does not decode as an image still leaves a logo and shows no box.
    const auto result = start (TestPayload::product().without ("metaData/logo.svg").file ("metaData/logo.svg", "not an image"));

    EXPECT_TRUE (result.boxes.isEmpty());
    EXPECT_TRUE (result.hasLogo);
}

TEST (ProgramFiles, DerivedFromTheSystemFolderForEachKindOfHost)
{
    struct Case
    {
        const char* name;
        bool is64Bit;
        const char* programFiles;
        bool createFolderWithoutX86;
        const char* expected64;   // relative to the host's root; "standard" or "" (empty)
    };

    // The 64-bit folder is the system folder with " (x86)" removed, but only if that folder
    // exists; otherwise standardProgramFiles64 is used. Without "(x86)" in the name, or on 32-bit,
    // it is an empty File. In "Apps (x86) (X86)", case-insensitive removal strips both occurrences
    // and leaves "Apps".
    const Case cases[] = {
        { "64-bit with (x86)",             true,  "Program Files (x86)", true,  "Program Files" },
        { "64-bit, 64-bit folder missing", true,  "Program Files (x86)", false, "standard"      },
        { "64-bit, lower-case (X86) text", true,  "Apps (x86) (X86)",    true,  "Apps"          },
        { "64-bit without (x86)",          true,  "Program Files",       true,  ""              },
        { "32-bit",                        false, "Program Files (x86)", true,  ""              },
    };

    for (auto& c : cases)
    {
        Wizard wizard (TestPayload::product(), [&] (TestHost& host) {
            host.environment.operatingSystem64Bit = c.is64Bit;
            host.environment.programFiles = host.root.getChildFile (c.programFiles);

            if (c.createFolderWithoutX86)
                host.root.getChildFile (juce::String (c.programFiles).replace (" (x86)", "", true)).createDirectory();
        });

        const auto& host = wizard.host;
        const juce::String expected (c.expected64);
        const auto expectedFolder = expected == "standard" ? host.environment.standardProgramFiles64
                                    : expected.isEmpty()   ? juce::File()
                                                           : host.root.getChildFile (expected);

        // The 32-bit folder is always the system folder as given.
        EXPECT_EQ (wizard.main->getProgramFilesFolder(), host.environment.programFiles) << c.name;
        EXPECT_EQ (wizard.main->getProgramFiles64Folder(), expectedFolder) << c.name;
    }
}
