#pragma once

#include <juce_core/juce_core.h>

// Writes a whole file so that an interrupted run leaves either the old file or the new one, never
// part of one: the bytes go to a temporary file in the same folder, which then takes the file's
// place. Zero bytes give an empty file (the framework's replaceWithData would delete it instead).
class SafeFileWriter
{
public:
    static bool write (const juce::File& file, const juce::MemoryBlock& data);
};
