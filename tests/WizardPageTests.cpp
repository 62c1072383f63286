/*
 * Checks the main component's geometry, its agreement page and its progress panel through a Wizard
 * fixture. Layout tests resize a component and compare each child's bounds with rectangles worked
 * out for that size. Progress tests drive setProgress and showStatus, then read visibility,
 * snapshot pixels and the log text. Each test builds its own Wizard, so no state passes between
 * tests.
 */
#include "support/TestHelpers.h"
#include "support/Wizard.h"
#include "ui/LicenseScreen.h"

#include <gtest/gtest.h>

TEST (MainLayout, FollowsTheWindowSize)
{
    Wizard wizard;

    struct Case
    {
        int w, h;
        juce::Rectangle<int> agreement, cancel, install, uninstall, progress;
    };

    // At 800 by 600 the agreement fills everything below the 100-pixel header. The two buttons sit
    // 90 above the bottom, each (800 − 3 × 10) / 2 = 385 wide, and Uninstall sits 100 from the
    // right edge. The 400 by 100 panel is centred at (200, 250). At 1025 by 741 the halves 497.5,
    // 312.5 and 320.5 round down. At 80 high the agreement is empty and the buttons and panel move
    // to negative positions.
    const Case cases[] = {
        { 800,  600, { 0, 100, 800, 500 },  { 10, 510, 385, 80 }, { 405, 510, 385, 80 }, { 700, 80, 90, 20 }, { 200, 250, 400, 100 } },
        { 1025, 741, { 0, 100, 1025, 641 }, { 10, 651, 497, 80 }, { 517, 651, 497, 80 }, { 925, 80, 90, 20 }, { 312, 320, 400, 100 } },
        { 300,  80,  { 0, 80, 300, 0 },     { 10, -10, 135, 80 }, { 155, -10, 135, 80 }, { 200, 80, 90, 20 }, { -50, -10, 400, 100 } },
    };

    for (auto& c : cases)
    {
        wizard.main->setSize (c.w, c.h);
        EXPECT_EQ (wizard.main->getAgreementPage()->getBounds(), c.agreement) << c.w;
        EXPECT_EQ (wizard.button ("Cancel")->getBounds(), c.cancel) << c.w;
        EXPECT_EQ (wizard.button ("Install Now!")->getBounds(), c.install) << c.w;
        EXPECT_EQ (wizard.button ("Uninstall")->getBounds(), c.uninstall) << c.w;
        EXPECT_EQ (wizard.main->getProgressPanel().getBounds(), c.progress) << c.w;
    }
}

TEST (MainLayout, TheAgreementCoversEverythingBelowTheHeaderAndUninstallIsHidden)
{
    Wizard wizard;

    EXPECT_EQ (wizard.main->getBounds().getWidth(), 800);
    EXPECT_EQ (wizard.main->getBounds().getHeight(), 600);
    // Being the last child puts the progress panel in front of every sibling.
    EXPECT_EQ (wizard.main->getChildren().getLast(), &wizard.main->getProgressPanel());
    EXPECT_FALSE (wizard.main->getProgressPanel().isVisible());

    auto* uninstall = wizard.button ("Uninstall");
    EXPECT_FALSE (uninstall->isVisible());
    EXPECT_FALSE (uninstall->isEnabled());

    auto* page = wizard.main->getAgreementPage();
    EXPECT_TRUE (page->isVisible());
    // A higher child index than main's own Cancel button places the agreement page over it.
    EXPECT_GT (wizard.main->getIndexOfChildComponent (page), wizard.main->getIndexOfChildComponent (wizard.button ("Cancel")));
}

TEST (AgreementPage, LaysOutItsTextAndButtons)
{
    Wizard wizard;
    auto& page = *wizard.main->getAgreementPage();

    struct Case
    {
        int w, h;
        juce::Rectangle<int> text, cancel, agree;
    };
    // At 800 by 500 the text keeps a 10-pixel margin and ends 100 above the bottom, 500 − 110 =
    // 390 high, over a button row laid out like the main one.
    const Case cases[] = {
        { 800, 500, { 10, 10, 780, 390 }, { 10, 410, 385, 80 }, { 405, 410, 385, 80 } },
        { 15,  60,  { 10, 10, 0, 0 },     { 10, -30, 0, 80 },   { 12, -30, 0, 80 }    }, // negative widths become 0
    };

    for (auto& c : cases)
    {
        page.setSize (c.w, c.h);
        // The read-only text editor is expected to be the page's last child.
        auto* text = dynamic_cast<juce::TextEditor*> (page.getChildren().getLast());
        ASSERT_NE (text, nullptr);
        EXPECT_EQ (text->getBounds(), c.text) << c.w;
        EXPECT_EQ (buttonIn (page, "Cancel")->getBounds(), c.cancel) << c.w;
        EXPECT_EQ (buttonIn (page, "I Agree")->getBounds(), c.agree) << c.w;
        EXPECT_EQ (text->getText(), "Terms\nof use");
        EXPECT_TRUE (text->isReadOnly());
        EXPECT_TRUE (text->isMultiLine());
    }
}

TEST (AgreementPage, CancelQuitsWithoutChangingTheExitCode)
{
    Wizard wizard;
    buttonIn (*wizard.main->getAgreementPage(), "Cancel")->triggerClick();
    // triggerClick delivers its click through the message loop, so the loop runs for 50 ms before
    // the host's counters are read.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);

    EXPECT_EQ (wizard.host.quitRequests, 1);
    EXPECT_TRUE (wizard.host.exitCodes.isEmpty());
}

TEST (ProgressPanel, ShowsWhileBelowOneAndFillsItsBarFromTheLeft)
{
    Wizard wizard;
    const auto& panel = wizard.main->getProgressPanel();

    struct Case
    {
        float fraction;
        bool visible;
    };
    // Only fractions below one show the panel, and NaN counts as not below one. The last case
    // leaves the bar at one half for the snapshot.
    const Case cases[] = {
        { 0.0f,                                    true  },
        { 0.999f,                                  true  },
        { 1.0f,                                    false },
        { 1.5f,                                    false },
        { std::numeric_limits<float>::quiet_NaN(), false },
        { 0.5f,                                    true  }
    };

    for (auto& c : cases)
    {
        wizard.main->setProgress (c.fraction);
        EXPECT_EQ (panel.isVisible(), c.visible) << c.fraction;
    }

    // At one half, the left 200 of the 400 pixels are grey; the top margin holds no text.
    const auto image = const_cast<MainContentComponent::ProgressComponent&> (panel).createComponentSnapshot (panel.getLocalBounds());
    EXPECT_EQ (image.getPixelAt (100, 5).getARGB(), 0xffd3d3d3u);
    EXPECT_EQ (image.getPixelAt (199, 5).getARGB(), 0xffd3d3d3u);
    EXPECT_EQ (image.getPixelAt (201, 5).getARGB(), 0xffffffffu);
    EXPECT_EQ (image.getPixelAt (0, 50).getARGB(), 0xff000000u);
}

TEST (ProgressPanel, EveryStatusLineReachesTheLogButOnlyAChangeRepaints)
{
    Wizard wizard;
    // The log may already hold lines from building the component, so only the appended part is
    // compared.
    const auto before = wizard.main->getLogText();

    const auto start = juce::Time::getMillisecondCounterHiRes();
    wizard.main->showStatus ("Create Path: /a");
    // Only the first call is timed, because it is the one that brings a new line.
    const auto firstCall = juce::Time::getMillisecondCounterHiRes() - start;
    wizard.main->showStatus ("Create Path: /a");
    wizard.main->showStatus ("");

    // Repeated and empty lines are logged too, each with its own newline.
    EXPECT_EQ (wizard.main->getLogText(), before + "Create Path: /a\nCreate Path: /a\n\n");
    EXPECT_EQ (wizard.main->getProgressPanel().statusText, "");
    EXPECT_GE (firstCall, 45.0);   // a new line keeps the window alive for 50 ms
    // Status lines alone do not show the progress panel.
    EXPECT_FALSE (wizard.main->getProgressPanel().isVisible());
}
