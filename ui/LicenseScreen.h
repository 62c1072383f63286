/*
 * Declares the agreement page nested in MainContentComponent; it listens to its own two buttons
 * and calls back into its owner.
 */
#pragma once

#include "ui/MainContentComponent.h"

// The first page: the end-user agreement with "Cancel" and "I Agree".
class MainContentComponent::LicenseScreen : public juce::Component,
                                            public juce::Button::Listener
{
public:
    LicenseScreen (const juce::String& agreementText, MainContentComponent* owner);
    ~LicenseScreen() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void buttonClicked (juce::Button*) override;

private:
    juce::TextEditor textArea;
    juce::TextButton cancelButton { "Cancel" };
    juce::TextButton agreeButton { "I Agree" };
    // Not owned: the owner creates this page and holds it.
    MainContentComponent* owner;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LicenseScreen)
};
