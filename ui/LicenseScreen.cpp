/*
 * Shows the agreement text, read-only, above Cancel and I Agree. Agreeing fades and hides the page
 * and posts command 1 to the owner, which starts preparing the targets. Cancel asks the owner to
 * quit.
 */
#include "ui/LicenseScreen.h"

MainContentComponent::LicenseScreen::LicenseScreen (const juce::String& agreementText, MainContentComponent* ownerComponent)
    : owner (ownerComponent)
{
    textArea.setMultiLine (true, true);
    textArea.setReadOnly (true);
    textArea.setText (agreementText, false);

    cancelButton.addListener (this);
    agreeButton.addListener (this);

    addAndMakeVisible (cancelButton);
    addAndMakeVisible (agreeButton);
    addAndMakeVisible (textArea);
}

MainContentComponent::LicenseScreen::~LicenseScreen() = default;

void MainContentComponent::LicenseScreen::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff001f36));
}

void MainContentComponent::LicenseScreen::resized()
{
    const auto w = getWidth();
    const auto h = getHeight();

    // The text fills the page apart from 10-pixel margins and the 90-pixel button strip, and jmax
    // keeps the sizes at least zero. On an 800×500 page the text is 780×390 at (10,10).
    textArea.setBounds (10, 10, juce::jmax (0, w - 20), juce::jmax (0, h - juce::jmin (h, 90) - 20));
    cancelButton.setBounds (10, h - 90, w / 2 - 15, 80);
    agreeButton.setBounds (w / 2 + 5, h - 90, w / 2 - 15, 80);
}

void MainContentComponent::LicenseScreen::buttonClicked (juce::Button* button)
{
    // Once a quit has been asked for, I Agree does nothing.
    if (button == &agreeButton && ! owner->isProgramEnding())
    {
        owner->getAnimator().fadeOut (this, 1000);
        setVisible (false);
        owner->postCommandMessage (1);
    }
    else if (button == &cancelButton)
    {
        owner->requestQuit();
    }
}
