/*
 * Checks that a mouse-down with Ctrl, Alt and Shift opens the log window, while Ctrl or Alt alone
 * does not. The log's text then begins with the system report, followed by the command line, the
 * setup log and later status lines, but not the statuses shown before it opened. It also counts
 * the report's labelled and blank lines.
 */
#include "support/Wizard.h"

#include <gtest/gtest.h>

TEST (SetupLog, CtrlAltOpensTheReportWithTheCommandLineAndStartupLines)
{
    Wizard wizard (TestPayload::product(), {}, "--verbose");
    auto& main = *wizard.main;

    auto press = [&] (juce::ModifierKeys mods) {
        auto source = juce::Desktop::getInstance().getMainMouseSource();
        // mouseDown is called directly on the component with a hand-built event, bypassing the
        // peer.
        main.mouseDown (juce::MouseEvent (source, { 10.0f, 10.0f }, mods, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                                          &main, &main, juce::Time::getCurrentTime(), { 10.0f, 10.0f },
                                          juce::Time::getCurrentTime(), 1, false));
    };

    main.showStatus ("before the log opened");
    press (juce::ModifierKeys::ctrlModifier | juce::ModifierKeys::leftButtonModifier);
    press (juce::ModifierKeys::altModifier | juce::ModifierKeys::leftButtonModifier);
    EXPECT_FALSE (main.isLogWindowVisible());

    press (juce::ModifierKeys::ctrlModifier | juce::ModifierKeys::altModifier | juce::ModifierKeys::shiftModifier);
    EXPECT_TRUE (main.isLogWindowVisible());
    main.showStatus ("after");

    // The text area shows both kinds of line break alike.
    const auto text = main.getLogText().replace ("\r\n", "\n");
    EXPECT_FALSE (text.contains ("before the log opened"));
    EXPECT_TRUE (text.startsWith ("\nTime and date:"));
    // Three line breaks end the report, followed by the command-line arguments, the whole setup
    // log, and then each later status on its own line.
    EXPECT_TRUE (text.contains ("\n\n\nCommandLine:--verbose\n" + main.getSetupLog() + "after\n"));

    const auto report = MainContentComponent::systemReport ("\r\n");
    // With "\r\n" breaks, splitting at "\n" leaves a blank line as "\r". removeEmptyStrings(false)
    // keeps such whitespace-only strings, and trim() then counts them as blank.
    auto lines = juce::StringArray::fromTokens (report, "\n", "");
    lines.removeEmptyStrings (false);
    int labelled = 0, blank = 0;

    for (auto& line : lines)
        (line.trim().isEmpty() ? blank : labelled)++;

    EXPECT_EQ (labelled, 42);
    EXPECT_EQ (blank, 6);   // the first line and five blank lines between groups
    EXPECT_TRUE (report.contains ("\r\nCPU has Neon:no\r\n\r\nCurrent working directory:"));
}
