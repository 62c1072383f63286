#include "support/TargetWizard.h"

TargetWizard::TargetWizard (const TestPayload& payload, std::function<void (TestHost&)> adjustHost)
    : archive (payload.build())
{
    if (adjustHost)
        adjustHost (host);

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
