/*
 * Gives message boxes their own look. createAlertWindow lets the V2 look build the box, then
 * enlarges it and moves its buttons. drawAlertBox paints the outline, background, icon and text,
 * using the colours set in the constructor and the icon square from alertIconSquare. The bold
 * italic typeface is made once from embedded font data.
 */
#include "MyLookAndFeel.h"

#include "KestrinFonts.h"

MyLookAndFeel::MyLookAndFeel()
{
    setColour (juce::AlertWindow::backgroundColourId, juce::Colour (0xffffffff));
    setColour (juce::AlertWindow::outlineColourId, juce::Colour (0xff000000));
    setColour (juce::AlertWindow::textColourId, juce::Colour (0xff000000));
    setColour (juce::ComboBox::outlineColourId, juce::Colour (0xff000000));

    // Built from font data compiled into the program and held in a public member; the destructor
    // drops it.
    boldItalicTypeface = juce::Typeface::createSystemTypefaceFor (KestrinFonts::Rubik_700Bold_Italic_ttf,
                                                                  (size_t) KestrinFonts::Rubik_700Bold_Italic_ttfSize);
}

MyLookAndFeel::~MyLookAndFeel()
{
    boldItalicTypeface = nullptr;
}

juce::AlertWindow* MyLookAndFeel::createAlertWindow (const juce::String& title, const juce::String& message,
                                                     const juce::String& button1, const juce::String& button2,
                                                     const juce::String& button3, juce::MessageBoxIconType iconType,
                                                     int numButtons, juce::Component* associatedComponent)
{
    auto* window = juce::LookAndFeel_V2::createAlertWindow (title, message, button1, button2, button3,
                                                            iconType, numButtons, associatedComponent);

    // A roomier box than the framework lays out; its buttons move with the larger margin.
    window->setBounds (window->getBounds().expanded (25));

    // Buttons keep coordinates relative to the box, so a button at (100, 200) moves to (125, 240):
    // back at its former horizontal place on screen and 15 pixels lower, in the added bottom
    // margin.
    for (auto* child : window->getChildren())
        if (dynamic_cast<juce::TextButton*> (child) != nullptr)
            child->setBounds (child->getBounds().translated (25, 40));

    return window;
}

juce::String MyLookAndFeel::alertIconCharacter (juce::MessageBoxIconType iconType)
{
    switch (iconType)
    {
        case juce::MessageBoxIconType::WarningIcon:  return "!";
        case juce::MessageBoxIconType::InfoIcon:     return "i";
        case juce::MessageBoxIconType::QuestionIcon: return "?";
        case juce::MessageBoxIconType::NoIcon:       break;
    }

    return {};
}

juce::Rectangle<int> MyLookAndFeel::alertIconSquare (int boxHeight, juce::Rectangle<int> textArea,
                                                     bool hasExtraComponents, int numButtons)
{
    // The box is drawn inside a one-pixel outline.
    auto iconSize = juce::jmin (130, juce::jmax (0, boxHeight - 2) + 20);

    // For a box 200 high the size is min(130, 198 + 20) = 130. Boxes with extra components or more
    // than two buttons are also held to the text height plus 50, e.g. 90 for text 40 high.
    if (hasExtraComponents || numButtons > 2)
        iconSize = juce::jmin (iconSize, textArea.getHeight() + 50);

    // The square starts a tenth of its size above and left of the box, 13 pixels for 130, so part
    // of the glyph falls outside and is cut off by drawAlertBox's clip.
    return { -(iconSize / 10), -(iconSize / 10), iconSize, iconSize };
}

void MyLookAndFeel::drawAlertBox (juce::Graphics& g, juce::AlertWindow& alert,
                                  const juce::Rectangle<int>& textArea, juce::TextLayout& textLayout)
{
    const auto w = alert.getWidth();
    const auto h = alert.getHeight();

    g.setColour (alert.findColour (juce::AlertWindow::outlineColourId, false));
    g.drawRoundedRectangle (0.0f, 0.0f, (float) w, (float) h, 4.0f, 2.0f);

    // The outline is stroked first at full size; clipping one pixel in keeps the background fill
    // from painting over it.
    const juce::Rectangle<int> bounds (1, 1, juce::jmax (0, w - 2), juce::jmax (0, h - 2));
    g.reduceClipRegion (bounds);

    g.setColour (alert.findColour (juce::AlertWindow::backgroundColourId));
    g.fillRoundedRectangle (bounds.toFloat(), 4.0f);

    int iconSpace = 0;

    if (alert.getAlertType() != juce::MessageBoxIconType::NoIcon)
    {
        const auto square = alertIconSquare (h, textArea, alert.containsAnyExtraComponents(),
                                             alert.getNumButtons());

        juce::GlyphArrangement glyphs;
        glyphs.addFittedText (juce::Font ((float) square.getHeight() * 0.9f, juce::Font::bold),
                              alertIconCharacter (alert.getAlertType()),
                              (float) square.getX(), (float) square.getY(),
                              (float) square.getWidth(), (float) square.getHeight(),
                              juce::Justification (36), 0, 0.0f);

        juce::Path icon;
        glyphs.createPath (icon);
        g.setColour (alert.findColour (juce::AlertWindow::textColourId));
        g.fillPath (icon);

        // The icon's width pushes the text right; with no icon the text starts at x 1.
        iconSpace = square.getWidth();
    }

    g.setColour (alert.findColour (juce::AlertWindow::textColourId));
    textLayout.draw (g, juce::Rectangle<float> ((float) (1 + iconSpace), 30.0f, (float) bounds.getWidth(),
                                                (float) (bounds.getHeight() - getAlertWindowButtonHeight() - 20)));
}

int MyLookAndFeel::getAlertBoxWindowFlags()
{
    // Only the taskbar flag is set, so the boxes get no drop shadow.
    return juce::ComponentPeer::windowAppearsOnTaskbar;
}
