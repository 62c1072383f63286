#pragma once

#include <juce_core/juce_core.h>

#include <functional>

// Writes files so that a failed or interrupted write never leaves part of one under the final name.
// A write counts only when every byte has been found on disk: the framework's buffered stream drops
// the short count of a write that ran out of space, and reports nothing for it.
class SafeFileWriter
{
public:
    // The whole of data replaces file: the bytes go to a staged file beside it (see StagedItem),
    // which takes the file's place only once it is complete and on disk. On failure the old file
    // stays as it was. Zero bytes give an empty file (the framework's replaceWithData would delete
    // it instead).
    static bool write (const juce::File& file, const juce::MemoryBlock& data);

    enum class Outcome
    {
        written,
        sourceFailed,
        writeFailed
    };

    // Creates file (or empties it) and lets fill write into it. fill returns false when its source
    // fails; a failed write it may simply stop at. written means the file holds exactly
    // expectedSize bytes; with syncToDisk they have also been flushed to the disk.
    static Outcome writeWhole (const juce::File& file, juce::int64 expectedSize, bool syncToDisk,
                               const std::function<bool (juce::OutputStream&)>& fill);
};
