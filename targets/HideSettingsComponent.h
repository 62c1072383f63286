#pragma once

#include "targets/PluginLocationInstaller.h"

// A grey veil over a folder chooser the user should normally leave alone; a click explains why and
// then uncovers the chooser.
class MainContentComponent::PluginLocationInstaller::HideSettingsComponent : public juce::Component
{
public:
    explicit HideSettingsComponent (MainContentComponent* owner);
    ~HideSettingsComponent() override;

    void mouseDown (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;

private:
    MainContentComponent* owner;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HideSettingsComponent)
};
