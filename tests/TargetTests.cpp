/*
 * Tests the target rows the main component builds from the payload. It covers each format's names,
 * keys, archive paths and search patterns, which rows exist, the row and grid layout, the dimmed
 * look of a disabled row, and the default folders with an empty disk. It also covers preparation
 * through command message 1, the archive check that ends with exit code 3000, and the veil over
 * the content library's folder chooser.
 */
#include "support/ModalAnswerer.h"
#include "support/TestHelpers.h"
#include "support/Wizard.h"
#include "targets/PluginLocationInstaller.h"
#include "ui/LicenseScreen.h"

#include <gtest/gtest.h>

TEST (TargetTable, EveryTargetAnswersWithItsNamesKeysAndArchivePaths)
{
    Wizard wizard (productWithLibrary());
    // On 32-bit Windows the 64-bit rows still exist, but they are disabled and named with " (not
    // enabled)".
    Wizard on32Bit (productWithLibrary(), on32BitWindows);

    struct Row
    {
        const char* format;
        bool is64, hides, folder;
        const char* display;
        const char* displayOn32Bit;
        const char* suffix;
        const char* archive;
        const char* item;
        const char* patterns;
    };

    const Row rows[] = {
        { "ContentLibrary", false, true,  true,  "Lumatrace Content Library", "Lumatrace Content Library", "ContentLibrary",
         "ContentLibrary/",                                                                                                                               "Library.Lumatrace",   "*.qex3;*.qex3_relocated;*.txt" },
        { "VST",            false, false, false, "VST 32bit",                 "VST 32bit",                 "VST_32",         "VST 32bit/Lumatrace.dll",   "Lumatrace.dll",       ""                              },
        { "VST",            true,  false, false, "VST 64bit",                 "VST 64bit (not enabled)",   "VST_64",         "VST 64bit/Lumatrace.dll",   "Lumatrace.dll",       ""                              },
        { "VST3",           false, false, false, "VST3 32bit",                "VST3 32bit",                "VST3_32",        "VST3 32bit/Lumatrace.vst3", "Lumatrace.vst3",      ""                              },
        { "VST3",           true,  false, false, "VST3 64bit",                "VST3 64bit (not enabled)",  "VST3_64",        "VST3 64bit/Lumatrace.vst3", "Lumatrace.vst3",      ""                              },
        { "AAX",            true,  false, true,  "AAX 64bit",                 "AAX 64bit (not enabled)",   "AAX_64",         "AAX/Lumatrace.aaxplugin/",  "Lumatrace.aaxplugin", ""                              },
    };

    const auto& targets = wizard.main->getTargets();
    ASSERT_EQ (targets.size(), (int) std::size (rows));
    ASSERT_EQ (on32Bit.main->getTargets().size(), (int) std::size (rows));

    for (int i = 0; i < targets.size(); ++i)
    {
        auto& t = *targets[i];
        auto& disabled = *on32Bit.main->getTargets()[i];
        const auto& row = rows[i];
        SCOPED_TRACE (row.suffix);

        EXPECT_EQ (t.getFormatName(), row.format);
        EXPECT_EQ (t.is64Bit(), row.is64);
        EXPECT_EQ (t.shouldHideSettings(), row.hides);
        EXPECT_EQ (t.isArchiveFolder(), row.folder);
        EXPECT_EQ (t.getDisplayName(), row.display);
        EXPECT_EQ (disabled.getDisplayName(), row.displayOn32Bit);
        EXPECT_EQ (disabled.isEnabled(), ! row.is64);
        EXPECT_TRUE (t.isEnabled());
        EXPECT_EQ (t.getKeySuffix(), row.suffix);
        EXPECT_EQ (t.getArchivePath(), row.archive);
        EXPECT_EQ (t.getItemName(), row.item);
        EXPECT_EQ (t.getFilePatterns(), row.patterns);
        // The product key is "InstallLocation_Lumatrace_" plus the suffix; the shared key drops
        // the product name.
        EXPECT_EQ (t.getProductKey(), juce::String ("InstallLocation_Lumatrace_") + row.suffix);
        EXPECT_EQ (t.getSharedKey(), juce::String ("InstallLocation_") + row.suffix);
        EXPECT_TRUE (t.isVisible());
        EXPECT_TRUE (t.installToggle.getToggleState());
        // The checkbox has no text until the row is prepared.
        EXPECT_EQ (t.installToggle.getButtonText(), "");
        // A lower child index puts every row behind the agreement page.
        EXPECT_LT (wizard.main->getIndexOfChildComponent (&t),
                   wizard.main->getIndexOfChildComponent (wizard.main->getAgreementPage()));
    }
}

TEST (TargetTable, TargetsExistOnlyForTheFormatsThePayloadCarries)
{
    struct Case
    {
        TestPayload payload;
        juce::StringArray suffixes;
    };
    // Rows appear only for formats whose entries the payload carries. VST3_64 and AAX_64 stay even
    // when their entries are gone, as the fourth case shows, while VST3_32 disappears.
    const Case cases[] = {
        { productWithLibrary(),                                                                                                                                                                                         { "ContentLibrary", "VST_32", "VST_64", "VST3_32", "VST3_64", "AAX_64" } },
        { TestPayload::product(),                                                                                                                                                                                       { "VST_32", "VST_64", "VST3_32", "VST3_64", "AAX_64" }                   },
        { TestPayload::product().without ("VST 32bit/Lumatrace.dll"),                                                                                                                                                   { "VST_64", "VST3_32", "VST3_64", "AAX_64" }                             },
        // The VST3 64-bit and AAX rows are always there, so that a payload without them is caught.
        { TestPayload::product().without ("VST3 64bit/Lumatrace.vst3").without ("VST3 32bit/Lumatrace.vst3").without ("AAX/Lumatrace.aaxplugin/").without ("AAX/Lumatrace.aaxplugin/Contents/x64/Lumatrace.aaxplugin"),
         { "VST_32", "VST_64", "VST3_64", "AAX_64" }                                                                                                                                                                                                                                             },
    };

    for (auto& c : cases)
    {
        Wizard wizard (c.payload);
        juce::StringArray suffixes;

        for (auto* t : wizard.main->getTargets())
            suffixes.add (t->getKeySuffix());

        EXPECT_EQ (suffixes, c.suffixes);
    }
}

TEST (TargetLayout, ARowPutsTheCheckboxOnTopAndTheChooserAtTheBottom)
{
    Wizard wizard (productWithLibrary());
    auto& row = *wizard.target ("ContentLibrary");

    struct Case
    {
        int w, h;
        juce::Rectangle<int> toggle, chooser;
    };
    // At 300×60 the checkbox takes the top third (20 px) and starts 5 px in. The chooser ends 5 px
    // above the bottom, is 10 px shorter than that third, and is inset 5 px on each side. The last
    // case fixes what a row too small for these margins gets.
    const Case cases[] = {
        { 300, 60,  { 5, 0, 295, 20 }, { 5, 45, 290, 10 } },
        { 385, 123, { 5, 0, 380, 41 }, { 5, 87, 375, 31 } },
        { 3,   4,   { 3, 0, 0, 2 },    { 5, 7, 0, 0 }     },
    };

    for (auto& c : cases)
    {
        row.setSize (c.w, c.h);
        EXPECT_EQ (row.installToggle.getBounds(), c.toggle) << c.w;
        EXPECT_EQ (row.folderChooser.getBounds(), c.chooser) << c.w;
        // The veil covers exactly the folder chooser.
        EXPECT_EQ (row.hideSettings.getBounds(), c.chooser) << c.w;
    }
}

TEST (TargetLayout, TheRowsFillATwoColumnGridInListOrder)
{
    const TestPayload payloads[] = { TestPayload::product().without ("VST 32bit/Lumatrace.dll"), TestPayload::product(),
                                     productWithLibrary() };

    for (auto& payload : payloads)
    {
        Wizard wizard (payload);
        const auto& targets = wizard.main->getTargets();

        // There are two columns at x 10 and 405 and rows at y 110, 243 and 376. Each cell is
        // 385×123 with 10 px gaps: 10 + 385 + 10 = 405, and 110 + 123 + 10 = 243. Five targets
        // fill the first five cells in list order.
        const juce::Rectangle<int> expected[] = {
            { 10,  110, 385, 123 },
            { 405, 110, 385, 123 },
            { 10,  243, 385, 123 },
            { 405, 243, 385, 123 },
            { 10,  376, 385, 123 },
            { 405, 376, 385, 123 }
        };

        for (int i = 0; i < targets.size(); ++i)
            EXPECT_EQ (targets[i]->getBounds(), expected[i]) << targets.size() << " targets, row " << i;
    }
}

TEST (TargetLayout, ADisabledRowDrawsItsBackgroundAtHalfOpacity)
{
    Wizard wizard (TestPayload::product(), on32BitWindows);
    auto* enabled = wizard.target ("VST3_32");
    auto* disabled = wizard.target ("VST3_64");

    // Left of the children, only the row's own background is drawn.
    const auto alphaAt = [] (juce::Component& row) {
        return (int) row.createComponentSnapshot (row.getLocalBounds()).getPixelAt (2, row.getHeight() / 2).getAlpha();
    };

    EXPECT_EQ (alphaAt (*enabled), 0x40);
    // Half of 0x40 with 1 allowed for rounding.
    EXPECT_NEAR (alphaAt (*disabled), 0x20, 1);
}

TEST (DefaultFolders, WithNothingOnDiskEachHostCaseProposesTheMakerFolders)
{
    struct Case
    {
        const char* name;
        std::function<void (TestHost&)> host;
        juce::String programFiles, programFiles64;   // relative to the root; "-" for an empty folder
    };

    // Each case sets up a host and gives the expected 32-bit and 64-bit bases below the root, with
    // "-" meaning an empty 64-bit base.
    const Case cases[] = {
        { "64-bit, (x86) beside Program Files", withProgramFiles64,                                                                  "Program Files (x86)", "Program Files"          },
        { "64-bit, (x86) without its sibling",  {},                                                                                  "Program Files (x86)", "Standard Program Files" },
        { "64-bit, no (x86)",                   [] (TestHost& h) { h.environment.programFiles = h.root.getChildFile ("Programs"); },
         "Programs",                                                                                                                                        "-"                      },
        { "32-bit",                             on32BitWindows,                                                                      "Program Files",       "-"                      },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        Wizard wizard (productWithLibrary(), c.host);

        // An empty base leaves the folder texts below the root, as Windows puts them on the current drive.
        const auto base32 = wizard.path (c.programFiles).getFullPathName();
        const auto base64 = c.programFiles64 == "-" ? juce::String() : wizard.path (c.programFiles64).getFullPathName();

        const std::pair<const char*, juce::String> expected[] = {
            { "ContentLibrary", wizard.path ("ProgramData/Zelvane/Lumatrace").getFullPathName() },
            { "VST_32",         base32 + "/VSTPlugins/Zelvane"                                  },
            { "VST_64",         base64 + "/VSTPlugins/Zelvane"                                  },
            { "VST3_32",        base32 + "/Common Files/VST3/Zelvane"                           },
            { "VST3_64",        base64 + "/Common Files/VST3/Zelvane"                           },
            { "AAX_64",         base64 + "/Common Files/Avid/Audio/Plug-Ins/Zelvane"            },
        };

        for (auto& [suffix, folder] : expected)
        {
            auto* t = wizard.target (suffix);
            t->prepare();
            EXPECT_EQ (t->folderChooser.getCurrentFile().getFullPathName(), folder) << suffix;
            // Only the AAX row is unticked, because no Avid folder exists.
            EXPECT_EQ (t->installToggle.getToggleState(), juce::String (suffix) != "AAX_64") << suffix;
            EXPECT_EQ (t->installToggle.getButtonText(), t->getDisplayName()) << suffix;
        }

        EXPECT_EQ (wizard.target ("VST3_64")->targetFile().getFullPathName(), base64 + "/Common Files/VST3/Zelvane/Lumatrace.vst3");
        // Proposing the library folder does not create it.
        EXPECT_FALSE (wizard.path ("ProgramData/Zelvane/Lumatrace").exists());
    }
}

TEST (Preparation, PreparesEveryRowThenShowsUninstallDisabled)
{
    Wizard wizard (productWithLibrary(), withProgramFiles64);
    ModalAnswerer answerer;

    // Command message 1 prepares every row; with a complete payload no box appears and the
    // progress panel stays hidden.
    wizard.main->handleCommandMessage (1);

    EXPECT_TRUE (answerer.getBoxes().isEmpty());
    EXPECT_TRUE (wizard.host.exitCodes.isEmpty());
    EXPECT_FALSE (wizard.main->getProgressPanel().isVisible());

    for (auto* t : wizard.main->getTargets())
        EXPECT_EQ (t->installToggle.getButtonText(), t->getDisplayName());

    // Uninstall is shown but disabled.
    auto* uninstall = wizard.button ("Uninstall");
    ASSERT_NE (uninstall, nullptr);
    EXPECT_TRUE (uninstall->isVisible());
    EXPECT_FALSE (uninstall->isEnabled());
}

TEST (ArchiveCheck, AMissingTargetEndsWithInternalErrorListingTheWholePayload)
{
    struct Case
    {
        const char* name;
        TestPayload payload;
        const char* missing;   // null when the check passes
    };

    // The archive check needs the exact entry name: a longer name or a name in other case does not
    // count. For AAX, the bundle's folder entry alone is enough.
    const Case cases[] = {
        { "complete", TestPayload::product(), nullptr },
        { "VST3 64-bit missing", TestPayload::product().without ("VST3 64bit/Lumatrace.vst3"), "VST3 64bit/Lumatrace.vst3" },
        { "only a longer name", TestPayload::product().without ("VST3 64bit/Lumatrace.vst3").file ("VST3 64bit/Lumatrace.vst3.bak", "x"),
         "VST3 64bit/Lumatrace.vst3" },
        { "other case", TestPayload::product().without ("VST3 64bit/Lumatrace.vst3").file ("VST3 64bit/lumatrace.vst3", "x"),
         "VST3 64bit/Lumatrace.vst3" },
        { "AAX folder entry alone", TestPayload::product().without ("AAX/Lumatrace.aaxplugin/Contents/x64/Lumatrace.aaxplugin"), nullptr },
        { "AAX missing", TestPayload::product().without ("AAX/Lumatrace.aaxplugin/").without ("AAX/Lumatrace.aaxplugin/Contents/").without ("AAX/Lumatrace.aaxplugin/Contents/x64/").without ("AAX/Lumatrace.aaxplugin/Contents/x64/Lumatrace.aaxplugin"),
         "AAX/Lumatrace.aaxplugin/" },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        Wizard wizard (c.payload, withProgramFiles64);
        ModalAnswerer answerer;

        wizard.main->handleCommandMessage (1);

        if (c.missing == nullptr)
        {
            EXPECT_TRUE (answerer.getBoxes().isEmpty());
            EXPECT_TRUE (wizard.host.exitCodes.isEmpty());
            continue;
        }

        juce::String expected;
        // The message names the missing path, then lists every entry name of the payload, each
        // followed by a newline.
        expected << "Please contact support:\n\npath not found:\n"
                 << c.missing << "\n\nzip content:\n";

        for (auto& name : wizard.main->getEntryNames())
            expected << name << "\n";

        ASSERT_EQ (answerer.getBoxes().size(), 1);
        EXPECT_EQ (answerer.getBoxes()[0].title, "Internal Error");
        EXPECT_EQ (answerer.getBoxes()[0].message, expected);
        EXPECT_EQ (answerer.getBoxes()[0].buttons, juce::StringArray ("OK"));
        EXPECT_EQ (wizard.host.exitCodes, juce::Array<int> (3000));

        // The rows after the one that failed are not prepared (no search may start after the quit).
        if (juce::String (c.missing).startsWith ("VST3"))
        {
            // The AAX row comes after the failed VST3 row and stays unprepared, so its checkbox
            // text is still empty.
            EXPECT_EQ (wizard.main->getTargets().getLast()->installToggle.getButtonText(), "");
        }
    }
}

TEST (HideSettings, TheLibraryChooserIsVeiledUntilTheNoteHasBeenRead)
{
    Wizard wizard (productWithLibrary(), withProgramFiles64);
    auto& row = *wizard.target ("ContentLibrary");
    auto& overlay = row.hideSettings;

    // Before prepare, no row has the veil as a child.
    EXPECT_EQ (overlay.getParentComponent(), nullptr);
    EXPECT_EQ (wizard.target ("VST3_64")->hideSettings.getParentComponent(), nullptr);

    row.prepare();
    wizard.target ("VST3_64")->prepare();
    EXPECT_EQ (wizard.target ("VST3_64")->hideSettings.getParentComponent(), nullptr);
    // Preparing adds the veil only to the library row, above the folder chooser in z-order.
    ASSERT_EQ (overlay.getParentComponent(), &row);
    EXPECT_TRUE (overlay.isVisible());
    EXPECT_GT (row.getIndexOfChildComponent (&overlay), row.getIndexOfChildComponent (&row.folderChooser));

    // The fade needs a component on screen.
    wizard.main->addToDesktop (0);
    wizard.main->setVisible (true);
    wizard.main->getAgreementPage()->setVisible (false);

    ModalAnswerer answerer;
    const auto before = row.getNumChildComponents();
    const auto source = juce::Desktop::getInstance().getMainMouseSource();
    const auto now = juce::Time::getCurrentTime();
    // A click on the veil shows the note box, hides the veil, and adds one child that holds its
    // fading image.
    overlay.mouseDown (juce::MouseEvent (source, { 3.0f, 3.0f }, {}, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, &overlay, &overlay, now,
                                         { 3.0f, 3.0f }, now, 1, false));

    ASSERT_EQ (answerer.getBoxes().size(), 1);
    EXPECT_EQ (answerer.getBoxes()[0].title, "Please note:");
    EXPECT_EQ (answerer.getBoxes()[0].message, "It's not recommended to change the default installation folder.");
    EXPECT_FALSE (overlay.isVisible());
    EXPECT_EQ (row.getNumChildComponents(), before + 1);   // the fading image of the veil

    juce::MessageManager::getInstance()->runDispatchLoopUntil (500);
    // After 500 ms of messages the fading image has been removed again.
    EXPECT_EQ (row.getNumChildComponents(), before);

    // Preparing again veils the chooser again.
    row.prepare();
    EXPECT_TRUE (overlay.isVisible());
    wizard.main->removeFromDesktop();
}
