#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The program's look: the framework's V3 look with plain white message boxes (rounded black outline,
// black text, a single large character as icon, no shadow) laid out 50 pixels larger than usual.
class MyLookAndFeel : public juce::LookAndFeel_V3
{
public:
    MyLookAndFeel();
    ~MyLookAndFeel() override;

    juce::AlertWindow* createAlertWindow (const juce::String& title, const juce::String& message,
                                          const juce::String& button1, const juce::String& button2,
                                          const juce::String& button3, juce::MessageBoxIconType iconType,
                                          int numButtons, juce::Component* associatedComponent) override;

    void drawAlertBox (juce::Graphics&, juce::AlertWindow&, const juce::Rectangle<int>& textArea,
                       juce::TextLayout&) override;

    int getAlertBoxWindowFlags() override;

    // The square the icon character is fitted into, for a box of the given height; its width is
    // also the room the icon takes from the text's left edge.
    static juce::Rectangle<int> alertIconSquare (int boxHeight, juce::Rectangle<int> textArea,
                                                 bool hasExtraComponents, int numButtons);

    static juce::String alertIconCharacter (juce::MessageBoxIconType iconType);

    juce::Typeface::Ptr boldItalicTypeface;

private:
    JUCE_DECLARE_NON_COPYABLE (MyLookAndFeel)
};
