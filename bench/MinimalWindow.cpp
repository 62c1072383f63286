// The reference for the installer's start-up: the smallest JUCE application with an 800 x 600
// window like the installer's (native title bar, centred), built with the same flags and the same
// framework modules, reporting its first painted frame the same way.

#include "FirstPaintProbe.h"

class MinimalWindowApplication : public juce::JUCEApplication
{
public:
    const juce::String getApplicationName() override { return "Minimal"; }
    const juce::String getApplicationVersion() override { return "1.0.0"; }

    void initialise (const juce::String&) override
    {
        window = std::make_unique<juce::DocumentWindow> ("Minimal", juce::Colour (0xffd3d3d3), juce::DocumentWindow::allButtons);
        window->setUsingNativeTitleBar (true);
        content.setSize (800, 600);
        window->setContentNonOwned (&content, true);
        window->centreWithSize (window->getWidth(), window->getHeight());
        window->setVisible (true);
        probe = std::make_unique<FirstPaintProbe> (content);
    }

    void shutdown() override
    {
        probe = nullptr;
        window = nullptr;
    }

private:
    juce::Component content;
    std::unique_ptr<juce::DocumentWindow> window;
    std::unique_ptr<FirstPaintProbe> probe;
};

START_JUCE_APPLICATION (MinimalWindowApplication)
