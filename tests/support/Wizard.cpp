/*
 * Drives the installer's main component in tests. Every constructor ends in start, which first
 * lets the caller adjust the test host and then builds the main component over the host's
 * environment and the payload chunks. The helpers resolve paths below the host's temporary root,
 * find rows by settings key suffix, set a row's folder and tick box without notifying listeners,
 * and ask the main component for its plan.
 */
#include "support/Wizard.h"

#include "support/TestHelpers.h"

Wizard::Wizard (const TestPayload& payload, HostAdjuster adjustHost, const juce::String& commandLine)
    : Wizard (payload.build(), std::move (adjustHost), commandLine)
{
}

Wizard::Wizard (juce::MemoryBlock archiveBytes, HostAdjuster adjustHost, const juce::String& commandLine)
    : archive (std::move (archiveBytes))
{
    // main is declared after host and archive, so it is destroyed before the host and the bytes it
    // was built over.
    start (PayloadChunks::referringTo (archive), adjustHost, commandLine);
}

Wizard::Wizard (const PayloadChunks& chunks)
{
    start (chunks, {}, {});
}

void Wizard::start (const PayloadChunks& chunks, const HostAdjuster& adjustHost, const juce::String& commandLine)
{
    // This must run first, because the main component copies the environment when it is built, so
    // later changes to host would not reach it.
    if (adjustHost)
        adjustHost (host);

    main = std::make_unique<MainContentComponent> (commandLine, &lookAndFeel, host.environment, chunks);
}

juce::File Wizard::path (const juce::String& relative) const
{
    return host.root.getChildFile (relative);
}

void Wizard::make (const juce::String& relative) const
{
    const auto file = path (relative);

    if (relative.endsWith ("/"))
        file.createDirectory();
    else
        file.create();
}

MainContentComponent::PluginLocationInstaller* Wizard::target (const juce::String& keySuffix) const
{
    for (auto* t : main->getTargets())
        if (t->getKeySuffix() == keySuffix)
            return t;

    return nullptr;
}

void Wizard::useFolder (const juce::String& keySuffix, const juce::String& folder, bool ticked) const
{
    auto* t = target (keySuffix);
    // With dontSendNotification, no listener hears about the new folder or tick; the row simply
    // holds them when the plan or run reads it.
    t->folderChooser.setCurrentFile (path (folder), false, juce::dontSendNotification);
    t->installToggle.setToggleState (ticked, juce::dontSendNotification);
}

void Wizard::useOnly (const juce::String& keySuffix, const juce::String& folder) const
{
    for (auto* t : main->getTargets())
        if (t->getKeySuffix() != keySuffix)
            useFolder (t->getKeySuffix(), "unused", false);

    useFolder (keySuffix, folder);
}

juce::Button* Wizard::button (const juce::String& text) const
{
    return buttonIn (*main, text);
}

Wizard::Plan Wizard::plan (bool measure) const
{
    Plan p;
    p.space = main->computeInstallPlan (p.directories, p.files, p.existing, measure);
    return p;
}
