#pragma once

#include "support/TestHost.h"
#include "support/TestPayload.h"
#include "targets/PluginLocationInstaller.h"

#include <functional>

// The installer's main component over a test host and an in-memory payload, built the way the
// program builds it at start-up, with the look-ups the tests share: files below the host's temporary
// root, the targets by name and the main component's buttons by their text.
class Wizard
{
public:
    // Changes the test host's facts before the main component reads them.
    using HostAdjuster = std::function<void (TestHost&)>;

    explicit Wizard (const TestPayload& payload = TestPayload::product(), HostAdjuster adjustHost = {},
                     const juce::String& commandLine = {});

    // Over an archive built (and perhaps damaged) beforehand.
    explicit Wizard (juce::MemoryBlock archive, HostAdjuster adjustHost = {}, const juce::String& commandLine = {});

    // Over chunks that the caller keeps alive and lays out as it likes.
    explicit Wizard (const PayloadChunks& chunks);

    juce::File path (const juce::String& relative) const;

    // Creates a file, or a folder when the path ends with "/", with its parent folders.
    void make (const juce::String& relative) const;

    // The target with that settings key suffix, or null.
    MainContentComponent::PluginLocationInstaller* target (const juce::String& keySuffix) const;

    // Points a row at a folder below the test root, ticked or not.
    void useFolder (const juce::String& keySuffix, const juce::String& folder, bool ticked = true) const;

    // Points one row at a folder and unticks every other row, so that a run touches that row alone.
    void useOnly (const juce::String& keySuffix, const juce::String& folder) const;

    // One of the main component's own buttons by its text, or null.
    juce::Button* button (const juce::String& text) const;

    // What the main component plans for the rows as they stand.
    struct Plan
    {
        juce::Array<juce::File> directories, files, existing;
        DriveSpaceMap space;
    };

    Plan plan (bool measure = true) const;

    TestHost host;
    MyLookAndFeel lookAndFeel;
    juce::MemoryBlock archive;
    std::unique_ptr<MainContentComponent> main;

private:
    void start (const PayloadChunks& chunks, const HostAdjuster& adjustHost, const juce::String& commandLine);
};
