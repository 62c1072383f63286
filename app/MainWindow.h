#pragma once

#include "app/KestrinApplication.h"

// The one window of the installer: native title bar, fixed 800 x 600 content, centred.
class KestrinApplication::MainWindow : public juce::DocumentWindow
{
public:
    MainWindow (const juce::String& title, const juce::String& commandLine, MyLookAndFeel& appLookAndFeel);

    void closeButtonPressed() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainWindow)
};
