#pragma once

#include <juce_core/juce_core.h>

// What the zip archive's central directory records about each entry, in directory order. The
// framework's reader does not expose the checksums, and an installer must not write bytes that
// differ from what the archive recorded.
class PayloadDirectory
{
public:
    struct Record
    {
        juce::String name;
        juce::uint32 crc32 = 0;
        juce::int64 uncompressedSize = 0;
    };

    PayloadDirectory() = default;

    // Reads the directory of an archive held in memory; an unreadable archive gives no records.
    PayloadDirectory (const void* archive, size_t size);

    const juce::Array<Record>& getRecords() const noexcept { return records; }

    // True when data is exactly what the record says the entry holds.
    static bool matches (const Record& record, const juce::MemoryBlock& data);

private:
    juce::Array<Record> records;
};
