/*
 * Builds a MainContentComponent over a TestHost and an in-memory archive, then offers lookups into
 * it. The payload constructor builds the archive and delegates. Host adjustments run before main
 * is made, so they reach the environment it is given. Files are named relative to the host's
 * temporary root.
 */
#include "support/TargetWizard.h"

TargetWizard::TargetWizard (const TestPayload& payload, std::function<void (TestHost&)> adjustHost)
    : TargetWizard (payload.build(), std::move (adjustHost))
{
}

TargetWizard::TargetWizard (juce::MemoryBlock archiveBytes, std::function<void (TestHost&)> adjustHost)
    : archive (std::move (archiveBytes))
{
    if (adjustHost)
        adjustHost (host);

    // main is declared last, so it is destroyed before the archive, look-and-feel and host it was
    // given.
    main = std::make_unique<MainContentComponent> ("", &lookAndFeel, host.environment, PayloadChunks::referringTo (archive));
}

juce::File TargetWizard::path (const juce::String& relative) const
{
    return host.root.getChildFile (relative);
}

void TargetWizard::make (const juce::String& relative) const
{
    const auto file = path (relative);

    if (relative.endsWith ("/"))
        file.createDirectory();
    else
        file.create();
}

MainContentComponent::PluginLocationInstaller* TargetWizard::target (const juce::String& keySuffix) const
{
    for (auto* t : main->getTargets())
        if (t->getKeySuffix() == keySuffix)
            return t;

    return nullptr;
}

void TargetWizard::useFolder (const juce::String& keySuffix, const juce::String& folder, bool ticked) const
{
    auto* t = target (keySuffix);
    // keySuffix must name an existing row. Both setters skip notification, so the row's listeners
    // are not triggered.
    t->folderChooser.setCurrentFile (path (folder), false, juce::dontSendNotification);
    t->installToggle.setToggleState (ticked, juce::dontSendNotification);
}

juce::Button* TargetWizard::button (const juce::String& text) const
{
    for (auto* child : main->getChildren())
        if (auto* b = dynamic_cast<juce::Button*> (child); b != nullptr && b->getButtonText() == text)
            return b;

    return nullptr;
}
