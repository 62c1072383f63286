#include "support/ModalAnswerer.h"
#include "support/TargetWizard.h"

#include <gtest/gtest.h>

namespace
{
    juce::Button* button (MainContentComponent& main, const juce::String& text)
    {
        for (auto* child : main.getChildren())
            if (auto* b = dynamic_cast<juce::Button*> (child); b != nullptr && b->getButtonText() == text)
                return b;

        return nullptr;
    }

    void useFolder (TargetWizard& wizard, const juce::String& suffix, const juce::String& folder, bool ticked = true)
    {
        auto* target = wizard.target (suffix);
        target->folderChooser.setCurrentFile (wizard.path (folder), false, juce::dontSendNotification);
        target->installToggle.setToggleState (ticked, juce::dontSendNotification);
    }

    // VST 2 32-bit into an existing folder, VST3 64-bit into a missing one, the AAX bundle over an
    // earlier one, the other rows unticked.
    void prepareThreeTargets (TargetWizard& wizard)
    {
        wizard.make ("vst/");
        wizard.make ("aax/Lumatrace.aaxplugin/Contents/x64/Lumatrace.aaxplugin");
        useFolder (wizard, "VST_32", "vst");
        useFolder (wizard, "VST3_64", "missing/vst3");
        useFolder (wizard, "AAX_64", "aax");
        useFolder (wizard, "VST_64", "unused", false);
        useFolder (wizard, "VST3_32", "unused", false);
    }
}

TEST (PageFlow, TheConfirmationListsThePlanAndCancelChangesNothing)
{
    TargetWizard wizard;
    prepareThreeTargets (wizard);
    auto& main = *wizard.main;

    const auto lists = "The following directories will be created:\n" + wizard.path ("missing/vst3").getFullPathName() + "\n\n"
                       "The following files will be created:\n" + wizard.path ("vst/Lumatrace.dll").getFullPathName() + "\n"
                       + wizard.path ("missing/vst3/Lumatrace.vst3").getFullPathName() + "\n\n"
                       "The following files will be replaced:\n" + wizard.path ("aax/Lumatrace.aaxplugin").getFullPathName() + "\n\n";
    const auto space = "Required additional space on '" + DriveSpace::driveKey (wizard.host.root) + "': 1 MB   Free space on disk: ";

    juce::String answer = "Cancel";
    ModalAnswerer answerer ([&] (const ModalAnswerer::Box& box) { return box.buttons.size() > 1 ? answer : box.buttons[0]; });

    main.buttonClicked (button (main, "Install Now!"));

    ASSERT_EQ (answerer.getBoxes().size(), 1);
    const auto& confirmation = answerer.getBoxes()[0];
    EXPECT_EQ (confirmation.title, "Please confirm the installation settings:");
    EXPECT_EQ (confirmation.buttons, juce::StringArray ({ "Install Now!", "Cancel" }));
    EXPECT_TRUE (confirmation.message.startsWith (lists + "\n" + space)) << confirmation.message;
    EXPECT_TRUE (confirmation.message.endsWith (" MB\n\n") || confirmation.message.endsWith (" GB\n\n"));
    EXPECT_FALSE (wizard.path ("vst/Lumatrace.dll").exists());
    EXPECT_EQ (wizard.host.quitRequests, 0);
    EXPECT_TRUE (button (main, "Install Now!")->isEnabled());

    answer = "Install Now!";
    main.buttonClicked (button (main, "Install Now!"));

    ASSERT_EQ (answerer.getBoxes().size(), 3);
    EXPECT_EQ (answerer.getBoxes()[2].title, "Installation has finished!");
    EXPECT_EQ (answerer.getBoxes()[2].message, "");
    EXPECT_EQ (wizard.path ("vst/Lumatrace.dll").loadFileAsString(), "vst 32");
    EXPECT_EQ (wizard.path ("missing/vst3/Lumatrace.vst3").loadFileAsString(), "vst3 64");
    EXPECT_FALSE (button (main, "Install Now!")->isEnabled());
    EXPECT_EQ (wizard.host.quitRequests, 1);
}

TEST (PageFlow, ClicksAndQuitsDuringARunWaitForItsEnd)
{
    TargetWizard wizard;
    prepareThreeTargets (wizard);
    auto& main = *wizard.main;
    auto* install = button (main, "Install Now!");
    int quitsSeenDuringRun = -1;

    ModalAnswerer answerer ([&] (const ModalAnswerer::Box& box)
    {
        if (box.title == "Please confirm the installation settings:")
        {
            // Delivered while the run pumps the event loop: another "Install Now!", the window's
            // close button and "Cancel".
            install->triggerClick();
            main.requestQuit();
            juce::MessageManager::callAsync ([&] { button (main, "Cancel")->triggerClick(); });
            return juce::String ("Install Now!");
        }

        quitsSeenDuringRun = wizard.host.quitRequests;
        return box.buttons[0];
    });

    main.buttonClicked (install);
    juce::MessageManager::getInstance()->runDispatchLoopUntil (200);

    juce::StringArray titles;
    for (auto& box : answerer.getBoxes())
        titles.add (box.title);

    EXPECT_EQ (titles, juce::StringArray ({ "Please confirm the installation settings:", "Installation has finished!" }));
    EXPECT_EQ (quitsSeenDuringRun, 0);
    EXPECT_EQ (wizard.host.quitRequests, 1);
    EXPECT_TRUE (wizard.path ("aax/Lumatrace.aaxplugin/Contents/x64/Lumatrace.aaxplugin").existsAsFile());
}

TEST (PageFlow, AShortageStopsBeforeAnythingIsWritten)
{
    TargetWizard wizard;
    const auto mountPoint = wizard.path ("small");
    mountPoint.createDirectory();

    if (std::system (("mount -t tmpfs -o size=8m tmpfs '" + mountPoint.getFullPathName() + "' 2>/dev/null").toRawUTF8()) != 0)
        GTEST_SKIP() << "this machine does not allow mounting a small volume";

    for (auto suffix : { "VST_32", "VST_64", "VST3_32", "AAX_64" })
        useFolder (wizard, suffix, "unused", false);

    useFolder (wizard, "VST3_64", "small/vst3");
    const auto key = DriveSpace::driveKey (mountPoint.getChildFile ("vst3"));

    ModalAnswerer answerer;
    wizard.main->buttonClicked (button (*wizard.main, "Install Now!"));
    const bool written = mountPoint.getChildFile ("vst3").exists();
    std::system (("umount '" + mountPoint.getFullPathName() + "'").toRawUTF8());

    ASSERT_EQ (answerer.getBoxes().size(), 1);
    EXPECT_EQ (answerer.getBoxes()[0].title, "Not Enough Space!");
    EXPECT_EQ (answerer.getBoxes()[0].message,
               "Warning!:Required additional space on '" + key + "': 1 MB   Free space on disk: 0 MB\n\n"
               "The following directories will be created:\n" + mountPoint.getChildFile ("vst3").getFullPathName() + "\n\n"
               "The following files will be created:\n" + mountPoint.getChildFile ("vst3/Lumatrace.vst3").getFullPathName() + "\n\n");
    EXPECT_FALSE (written);
    EXPECT_EQ (wizard.host.quitRequests, 0);
}
