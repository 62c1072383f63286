#pragma once

#include <juce_core/juce_core.h>

#include "payload/PayloadChunks.h"

// Turns a product folder into the installer's payload: a zip archive whose entries come in a fixed
// order with fixed times (so that the same folder always gives the same bytes), and the two sources
// that embed it in an executable in chunks of PayloadChunks::chunkSize bytes.
class PayloadPacker
{
public:
    explicit PayloadPacker (const juce::File& productFolder);

    // Problems that would make an installer built from the folder fail at every start, one
    // sentence each; empty when the folder is fine.
    juce::StringArray findProblems() const;

    // Writes the archive; false with a reason when it cannot.
    bool writeArchive (const juce::File& zipFile, juce::String& error) const;

    // Writes the assembler source that includes the archive in chunks and the C++ source that lists
    // them. A file is only rewritten when its text changes, so an unchanged payload rebuilds nothing.
    static bool writeEmbeddingSources (const juce::File& zipFile, const juce::File& assemblerFile,
                                       const juce::File& chunkListFile, juce::String& error);

private:
    struct Item
    {
        juce::File file;
        juce::String name;   // as stored in the archive: "/" separators, folders end in "/"
    };

    juce::File folder;
    juce::Array<Item> items;

    void collect (const juce::File& dir, const juce::String& prefix);
    juce::String readText (const juce::String& name) const;
};
