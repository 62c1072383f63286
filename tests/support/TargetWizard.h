#pragma once

#include "support/TestHost.h"
#include "support/TestPayload.h"
#include "targets/PluginLocationInstaller.h"

// A main component over a test host and an in-memory payload, with the helpers the target tests
// share: files below the host's temporary root and the targets by name.
class TargetWizard
{
public:
    // host may adjust the test host's facts before the main component is built.
    explicit TargetWizard (const TestPayload& payload = TestPayload::product(),
                           std::function<void (TestHost&)> adjustHost = {});

    // Over an archive built (and perhaps damaged) beforehand.
    explicit TargetWizard (juce::MemoryBlock archive, std::function<void (TestHost&)> adjustHost = {});

    juce::File path (const juce::String& relative) const;

    // Creates a file, or a folder when the path ends with "/", with its parent folders.
    void make (const juce::String& relative) const;

    // The target with that settings key suffix, or null.
    MainContentComponent::PluginLocationInstaller* target (const juce::String& keySuffix) const;

    // Points a row at a folder below the test root, ticked or not.
    void useFolder (const juce::String& keySuffix, const juce::String& folder, bool ticked = true) const;

    // One of the main component's own buttons by its text, or null.
    juce::Button* button (const juce::String& text) const;

    TestHost host;
    MyLookAndFeel lookAndFeel;
    juce::MemoryBlock archive;
    std::unique_ptr<MainContentComponent> main;
};
