/*
 * Checks the custom look-and-feel against its base class: alert windows come out 25 pixels larger
 * on every side with only their buttons moved, the icon square follows a sizing rule exposed
 * through alertIconSquare, and the bold italic typeface loads from embedded font data and draws
 * real glyphs.
 */
#include "app/MyLookAndFeel.h"

#include <gtest/gtest.h>

TEST (LookAndFeel, MessageBoxesAreGrownBy50WithTheirButtonsMoved)
{
    MyLookAndFeel lookAndFeel;

    struct Case
    {
        const char* message;
        int numButtons;
    };
    const Case cases[] = {
        { "One button",                          1 },
        { "Two\nbuttons",                        2 },
        { "Three buttons, and a longer message", 3 }
    };

    for (auto& c : cases)
    {
        // Calling the LookAndFeel_V2 version explicitly gives the unmodified window to compare
        // against.
        std::unique_ptr<juce::AlertWindow> plain (lookAndFeel.LookAndFeel_V2::createAlertWindow (
            "Title", c.message, "Retry", "Ignore", "Cancel Installation", juce::MessageBoxIconType::WarningIcon,
            c.numButtons, nullptr));
        std::unique_ptr<juce::AlertWindow> grown (lookAndFeel.createAlertWindow (
            "Title", c.message, "Retry", "Ignore", "Cancel Installation", juce::MessageBoxIconType::WarningIcon,
            c.numButtons, nullptr));

        // expanded(25) grows each side by 25, so the width and height each rise by 50.
        EXPECT_EQ (grown->getBounds(), plain->getBounds().expanded (25)) << c.message;
        ASSERT_EQ (grown->getNumChildComponents(), plain->getNumChildComponents());

        int buttons = 0;

        for (int i = 0; i < grown->getNumChildComponents(); ++i)
        {
            auto* child = grown->getChildComponent (i);
            const auto before = plain->getChildComponent (i)->getBounds();

            if (dynamic_cast<juce::TextButton*> (child) != nullptr)
            {
                ++buttons;
                // Each button moves 25 right and 40 down relative to the plain window; every other
                // child keeps its bounds.
                EXPECT_EQ (child->getBounds(), before.translated (25, 40)) << c.message;
            }
            else
            {
                EXPECT_EQ (child->getBounds(), before) << c.message;
            }
        }

        EXPECT_EQ (buttons, c.numButtons);
    }
}

TEST (LookAndFeel, IconSquareFollowsTheBoxTheTextAndTheButtons)
{
    struct Case
    {
        int boxHeight;
        int textHeight;
        bool extras;
        int buttons;
        juce::Rectangle<int> expected;
    };
    // Each expected square starts at minus a tenth of its side, truncated: 130 gives -13, 78 gives
    // -7, 90 gives -9 and 70 gives -7.
    const Case cases[] = {
        { 300, 100, false, 1, { -13, -13, 130, 130 } }, // capped at 130
        { 60,  30,  false, 2, { -7, -7, 78, 78 }     }, // 58 inside the outline + 20
        { 300, 40,  false, 3, { -9, -9, 90, 90 }     }, // three buttons: text height + 50
        { 300, 20,  true,  1, { -7, -7, 70, 70 }     }, // extra components: text height + 50
        { 300, 200, true,  1, { -13, -13, 130, 130 } },
    };

    for (auto& c : cases)
        EXPECT_EQ (MyLookAndFeel::alertIconSquare (c.boxHeight, { 0, 0, 200, c.textHeight }, c.extras, c.buttons),
                   c.expected)
            << c.boxHeight << " " << c.textHeight;
}

TEST (LookAndFeel, TheTypefaceComesFromTheEmbeddedFont)
{
    MyLookAndFeel lookAndFeel;
    ASSERT_NE (lookAndFeel.boldItalicTypeface, nullptr);
    EXPECT_EQ (lookAndFeel.boldItalicTypeface->getName(), "Rubik");
    EXPECT_TRUE (lookAndFeel.boldItalicTypeface->getStyle().containsIgnoreCase ("Italic"));

    juce::GlyphArrangement glyphs;
    // A width over 50 at a height of 30 shows the typeface has real glyph outlines rather than
    // empty ones.
    glyphs.addLineOfText (juce::Font (lookAndFeel.boldItalicTypeface).withHeight (30.0f), "Lumatrace", 0.0f, 30.0f);
    EXPECT_GT (glyphs.getBoundingBox (0, -1, true).getWidth(), 50.0f);
}
