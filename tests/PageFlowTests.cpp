/*
 * Drives the wizard's pages the way a person would, by clicking buttons and sending command
 * messages while a ModalAnswerer picks the answer to each box and records it. prepareThreeTargets
 * sets up a typical mix of an existing folder, a missing one and an earlier bundle. The tests
 * check the confirmation text and that cancelling writes nothing, that clicks and quits arriving
 * during a run wait for its end, that a quit is never held back while a box merely waits, that
 * nothing starts once a quit was asked for, that rows are prepared once, and that a shortage stops
 * the run before anything is written.
 */
#include "support/ModalAnswerer.h"
#include "support/SearchWindowWatcher.h"
#include "support/TestHelpers.h"
#include "support/Wizard.h"

#include <gtest/gtest.h>

namespace
{
    // VST 2 32-bit into an existing folder, VST3 64-bit into a missing one, the AAX bundle over an
    // earlier one, the other rows unticked.
    void prepareThreeTargets (Wizard& wizard)
    {
        // The bundle's module exists already, so the AAX target plans a replacement; the two
        // unticked rows share a folder that is never created.
        wizard.make ("vst/");
        wizard.make ("aax/Lumatrace.aaxplugin/Contents/x64/Lumatrace.aaxplugin");
        wizard.useFolder ("VST_32", "vst");
        wizard.useFolder ("VST3_64", "missing/vst3");
        wizard.useFolder ("AAX_64", "aax");
        wizard.useFolder ("VST_64", "unused", false);
        wizard.useFolder ("VST3_32", "unused", false);
    }
}

TEST (PageTexts, MegabytesAndTheirFormat)
{
    struct Case
    {
        juce::int64 bytes;
        const char* text;
    };
    // Sizes are shown in decimal megabytes: 1 byte shows as 1 MB, and 1,000 MB or more switch to
    // GB with two decimals.
    const Case cases[] = {
        { 1500000000, "1.50 GB" },
        { 1000000000, "1.00 GB" },
        { 999000000,  "999 MB"  },
        { 999000001,  "1.00 GB" }, // 1000 MB after rounding up
        { 1,          "1 MB"    },
        { 0,          "0 MB"    },
        { -5000000,   "-4 MB"   }, // toward zero for a freed amount
        { -1,         "0 MB"    },
    };

    for (auto& c : cases)
        EXPECT_EQ (MainContentComponent::formatMegabytes (MainContentComponent::megabytes (c.bytes)), c.text) << c.bytes;

    // joinLines ends every path with a newline and gives an empty string for no files.
    EXPECT_EQ (MainContentComponent::joinLines ({}), "");
    EXPECT_EQ (MainContentComponent::joinLines ({ juce::File ("/a/b"), juce::File ("/c") }), "/a/b\n/c\n");
}

TEST (PageFlow, TheConfirmationListsThePlanAndCancelChangesNothing)
{
    Wizard wizard;
    prepareThreeTargets (wizard);
    auto& main = *wizard.main;

    // Each list sits under its heading with one path per line and a blank line after it; the space
    // line then follows, where the few payload bytes round up to 1 MB.
    const auto lists = "The following directories will be created:\n" + wizard.path ("missing/vst3").getFullPathName() + "\n\n"
                       + "The following files will be created:\n" + wizard.path ("vst/Lumatrace.dll").getFullPathName() + "\n"
                       + wizard.path ("missing/vst3/Lumatrace.vst3").getFullPathName() + "\n\n"
                       + "The following files will be replaced:\n" + wizard.path ("aax/Lumatrace.aaxplugin").getFullPathName() + "\n\n";
    const auto space = "Required additional space on '" + DriveSpace::driveKey (wizard.host.root) + "': 1 MB   Free space on disk: ";

    juce::String answer = "Cancel";
    // Boxes with one button get that button, while the confirmation gets whatever answer currently
    // holds, so one answerer serves both the cancelled and the accepted run.
    ModalAnswerer answerer ([&] (const ModalAnswerer::Box& box) { return box.buttons.size() > 1 ? answer : box.buttons[0]; });

    main.buttonClicked (wizard.button ("Install Now!"));

    ASSERT_EQ (answerer.getBoxes().size(), 1);
    const auto& confirmation = answerer.getBoxes()[0];
    EXPECT_EQ (confirmation.title, "Please confirm the installation settings:");
    EXPECT_EQ (confirmation.buttons, juce::StringArray ({ "Install Now!", "Cancel" }));
    EXPECT_TRUE (confirmation.message.startsWith (lists + "\n" + space)) << confirmation.message;
    // The free space depends on the machine, so only its unit at the end is checked.
    EXPECT_TRUE (confirmation.message.endsWith (" MB\n\n") || confirmation.message.endsWith (" GB\n\n"));
    // After Cancel nothing is written, no quit is asked for and the button stays enabled for
    // another try.
    EXPECT_FALSE (wizard.path ("vst/Lumatrace.dll").exists());
    EXPECT_EQ (wizard.host.quitRequests, 0);
    EXPECT_TRUE (wizard.button ("Install Now!")->isEnabled());

    answer = "Install Now!";
    main.buttonClicked (wizard.button ("Install Now!"));

    // Three boxes in all: the earlier cancelled confirmation, the accepted one and the finish box.
    ASSERT_EQ (answerer.getBoxes().size(), 3);
    EXPECT_EQ (answerer.getBoxes()[2].title, "Installation has finished!");
    EXPECT_EQ (answerer.getBoxes()[2].message, "");
    EXPECT_EQ (wizard.path ("vst/Lumatrace.dll").loadFileAsString(), "vst 32");
    EXPECT_EQ (wizard.path ("missing/vst3/Lumatrace.vst3").loadFileAsString(), "vst3 64");
    // A finished install disables the button and asks the host to quit once.
    EXPECT_FALSE (wizard.button ("Install Now!")->isEnabled());
    EXPECT_EQ (wizard.host.quitRequests, 1);
}

TEST (PageFlow, ClicksAndQuitsDuringARunWaitForItsEnd)
{
    Wizard wizard;
    prepareThreeTargets (wizard);
    auto& main = *wizard.main;
    auto* install = wizard.button ("Install Now!");
    // -1 marks that no box other than the confirmation has been answered yet.
    int quitsSeenDuringRun = -1;
    bool confirmed = false;

    ModalAnswerer answerer ([&] (const ModalAnswerer::Box& box) {
        if (box.title == "Please confirm the installation settings:")
        {
            confirmed = true;
            return juce::String ("Install Now!");
        }

        // Any later box records how many quits had gone out by the time it showed; the test
        // expects none, so the quit asked for during the run waits until the run ends.
        quitsSeenDuringRun = wizard.host.quitRequests;
        return box.buttons[0];
    });

    // Delivered while the run pumps the event loop: another "Install Now!", the window's close
    // button and "Cancel".
    struct DuringTheRun : juce::Timer
    {
        std::function<bool()> act;
        void timerCallback() override
        {
            if (act())
                stopTimer();
        }
    } duringTheRun;

    // Acts only once the run is confirmed and the progress panel shows, then sends a second click,
    // a quit and a queued Cancel, and stops the timer by returning true.
    duringTheRun.act = [&] {
        if (! (confirmed && main.getProgressPanel().isVisible()))
            return false;

        install->triggerClick();
        main.requestQuit();
        juce::MessageManager::callAsync ([&] { wizard.button ("Cancel")->triggerClick(); });
        return true;
    };
    duringTheRun.startTimer (2);

    main.buttonClicked (install);
    // The dispatch loop keeps running for 200 ms so the queued Cancel and any quit held until
    // after the run are delivered before checking.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (200);

    // Neither the second click nor Cancel adds a box or stops the run, and the single quit arrives
    // after the finish box.
    EXPECT_EQ (titlesOf (answerer), juce::StringArray ({ "Please confirm the installation settings:", "Installation has finished!" }));
    EXPECT_EQ (quitsSeenDuringRun, 0);
    EXPECT_EQ (wizard.host.quitRequests, 1);
    // The bundle's module is present, so the run was not cut short by the Cancel.
    EXPECT_TRUE (wizard.path ("aax/Lumatrace.aaxplugin/Contents/x64/Lumatrace.aaxplugin").existsAsFile());
}

TEST (PageFlow, AShortageStopsBeforeAnythingIsWritten)
{
    Wizard wizard;
    const auto mountPoint = wizard.path ("small");

    if (! mountSmallVolume (mountPoint))
        GTEST_SKIP() << "this machine does not allow mounting a small volume";

    wizard.useOnly ("VST3_64", "small/vst3");
    const auto key = DriveSpace::driveKey (mountPoint.getChildFile ("vst3"));

    ModalAnswerer answerer;
    wizard.main->buttonClicked (wizard.button ("Install Now!"));
    // Existence is read and the volume unmounted before any assertion, so a failure cannot leave
    // the mount in place.
    const bool written = mountPoint.getChildFile ("vst3").exists();
    unmountVolume (mountPoint);

    ASSERT_EQ (answerer.getBoxes().size(), 1);
    EXPECT_EQ (answerer.getBoxes()[0].title, "Not Enough Space!");
    // The shortage box puts the space line first, after the Warning!: prefix, then the lists; 0 MB
    // is free because the small volume has no more than the reserve.
    EXPECT_EQ (answerer.getBoxes()[0].message,
               "Warning!:Required additional space on '" + key + "': 1 MB   Free space on disk: 0 MB\n\n"
                   + "The following directories will be created:\n" + mountPoint.getChildFile ("vst3").getFullPathName() + "\n\n"
                   + "The following files will be created:\n" + mountPoint.getChildFile ("vst3/Lumatrace.vst3").getFullPathName() + "\n\n");
    EXPECT_FALSE (written);
    EXPECT_EQ (wizard.host.quitRequests, 0);
}

TEST (PageFlow, AQuitWhileABoxMerelyWaitsIsNeverHeldBack)
{
    // The system's log-off question gets its answer from whether the quit went out at once.
    for (auto* waitingBox : { "Please confirm the installation settings:", "Installation has finished!", "Uninstalling: " })
    {
        SCOPED_TRACE (waitingBox);
        Wizard wizard;
        prepareThreeTargets (wizard);
        const juce::String box (waitingBox);
        int quitsWhileWaiting = -1;

        // The quit is asked for from inside the answer to the chosen box; the count read right
        // after must already be 1, so the quit went out at once.
        ModalAnswerer answerer ([&] (const ModalAnswerer::Box& shown) {
            if (shown.title == box)
            {
                wizard.main->requestQuit();
                quitsWhileWaiting = wizard.host.quitRequests;
            }

            // Even a box that still returns its first button must not start a run after the quit.
            return shown.buttons[0];
        });

        wizard.main->buttonClicked (wizard.button (box == "Uninstalling: " ? "Uninstall" : "Install Now!"));

        EXPECT_EQ (quitsWhileWaiting, 1);
        EXPECT_EQ (wizard.host.quitRequests, 1);
        // Only when the waiting box is the finish box has the install already run; the bundle
        // exists in every case, so nothing was removed after the quit.
        EXPECT_EQ (wizard.path ("vst/Lumatrace.dll").exists(), box == "Installation has finished!");
        EXPECT_TRUE (wizard.path ("aax/Lumatrace.aaxplugin").exists());
    }
}

TEST (PageFlow, NothingNewStartsOnceTheProgramIsEnding)
{
    Wizard wizard;
    prepareThreeTargets (wizard);
    ModalAnswerer answerer;

    // With a quit already asked for, both buttons and command message 1 must start nothing: no
    // box, no progress panel, no log and no row text.
    wizard.main->requestQuit();
    wizard.main->buttonClicked (wizard.button ("Install Now!"));
    wizard.main->buttonClicked (wizard.button ("Uninstall"));
    wizard.main->handleCommandMessage (1);

    EXPECT_TRUE (answerer.getBoxes().isEmpty());
    EXPECT_FALSE (wizard.main->getProgressPanel().isVisible());
    EXPECT_EQ (wizard.main->getLogText(), "");
    EXPECT_EQ (wizard.target ("VST3_64")->installToggle.getButtonText(), "");   // no row was prepared
}

TEST (PageFlow, TheRowsArePreparedOnceAndAQuitStopsAfterTheCurrentRow)
{
    struct Case
    {
        const char* name;
        bool quitDuringTheSearch;
        int rowsPrepared;
    };
    // In the second case the quit comes during the first row's search, so the later rows are never
    // prepared and the Uninstall button stays hidden.
    const Case cases[] = {
        { "a second \"I Agree\"",                 false, 5 },
        { "a quit during the first row's search", true,  1 }
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        Wizard wizard;

        // The first row remembers a folder whose tree has no end (two links back to itself), so its
        // search runs until it is cancelled; no other row has anything to search.
        makeEndlessTree (wizard.path ("old"));
        // The settings key comes from the first row, checked to be VST_32, so the endless folder
        // belongs to the row prepared first.
        ASSERT_EQ (wizard.main->getTargets()[0]->getKeySuffix(), "VST_32");
        wizard.main->getSettings().setValue (wizard.main->getTargets()[0]->getProductKey(), wizard.path ("old").getFullPathName());

        int searchWindows = 0;
        SearchWindowWatcher watcher ([&] (juce::AlertWindow& window) {
            ++searchWindows;

            // The quit a person asks for while the window waits; in the program it also ends the
            // window's event loop, here the window is cancelled.
            if (c.quitDuringTheSearch)
                wizard.main->requestQuit();

            pressCancel (window);
        });

        // Command message 1 prepares the rows; sending it twice must still search only once.
        wizard.main->handleCommandMessage (1);
        EXPECT_EQ (searchWindows, 1);

        wizard.main->handleCommandMessage (1);
        EXPECT_EQ (searchWindows, 1);

        int prepared = 0;
        for (auto* target : wizard.main->getTargets())
            prepared += target->installToggle.getButtonText().isNotEmpty() ? 1 : 0;

        EXPECT_EQ (prepared, c.rowsPrepared);
        EXPECT_EQ (wizard.button ("Uninstall")->isVisible(), ! c.quitDuringTheSearch);
    }
}

TEST (PageFlow, AShortageFollowsTheFreeSpaceTheVolumeReports)
{
    // The 7 bytes of the 64-bit VST3 module need 1 MB; 10 MiB of every volume are kept back.
    struct Case
    {
        juce::int64 free;
        const char* title;
    };
    // The boundary sits at the 10 MiB reserve: free space equal to it gives a shortage, while one
    // byte more lets the confirmation show.
    const Case cases[] = {
        { 0,        "Not Enough Space!"                         },
        { 10485760, "Not Enough Space!"                         },
        { 10485761, "Please confirm the installation settings:" }
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.free);
        Wizard wizard (TestPayload::product(), [&] (TestHost& host) {
            // Every volume reports the case's free space through the host environment.
            host.environment.bytesFreeOnVolume = [free = c.free] (const juce::File&) { return free; };
        });

        wizard.useOnly ("VST3_64", "vst3");

        // Answering with the last button cancels the confirmation, so no case writes anything.
        ModalAnswerer answerer ([] (const ModalAnswerer::Box& box) { return box.buttons[box.buttons.size() - 1]; });
        wizard.main->buttonClicked (wizard.button ("Install Now!"));

        ASSERT_EQ (answerer.getBoxes().size(), 1);
        EXPECT_EQ (answerer.getBoxes()[0].title, c.title);
        // Only the shortage box carries the Warning!: prefix.
        EXPECT_EQ (answerer.getBoxes()[0].message.contains ("Warning!:"), juce::String (c.title) == "Not Enough Space!");
        EXPECT_FALSE (wizard.path ("vst3").exists());
    }
}
