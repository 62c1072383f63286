// MainContentComponent::PluginLocationInstaller::HideSettingsComponent, declared in
// targets/PluginLocationInstaller.h.

#include "targets/PluginLocationInstaller.h"

MainContentComponent::PluginLocationInstaller::HideSettingsComponent::HideSettingsComponent (MainContentComponent* ownerComponent)
    : owner (ownerComponent)
{
}

MainContentComponent::PluginLocationInstaller::HideSettingsComponent::~HideSettingsComponent() = default;

// showMessageBox with no callback runs modally, so the fade starts only once the note is
// dismissed; the owner's animator then fades the veil over 250 ms, uncovering the chooser.
void MainContentComponent::PluginLocationInstaller::HideSettingsComponent::mouseDown (const juce::MouseEvent&)
{
    juce::AlertWindow::showMessageBox (juce::MessageBoxIconType::InfoIcon, "Please note:",
                                       "It's not recommended to change the default installation folder.", "OK", nullptr);
    owner->getAnimator().fadeOut (this, 250);
}

void MainContentComponent::PluginLocationInstaller::HideSettingsComponent::paint (juce::Graphics& g)
{
    // Grey at alpha 0x4c, about 30%, so the chooser stays visible beneath.
    g.fillAll (juce::Colour (0x4c808080));
}
