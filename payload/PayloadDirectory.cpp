/*
 * Reads the zip central directory straight from memory so that each entry's checksum and size can
 * be checked. The constructor searches backward for the end record, follows its offset to the
 * directory and reads its entries in order into records. Any entry that does not fit inside the
 * archive clears every record, so callers see either the whole directory or none of it. matches
 * then compares a block of data with one record by size and by CRC-32.
 */
#include "PayloadDirectory.h"

#include <zlib.h>

namespace
{
    constexpr juce::uint32 endOfDirectorySignature = 0x06054b50;
    constexpr juce::uint32 directoryEntrySignature = 0x02014b50;
    constexpr size_t endOfDirectorySize = 22;
    constexpr size_t directoryEntrySize = 46;

    // Zip fields are little-endian whatever the machine's byte order.
    juce::uint16 read16 (const juce::uint8* p) { return juce::ByteOrder::littleEndianShort (p); }
    juce::uint32 read32 (const juce::uint8* p) { return juce::ByteOrder::littleEndianInt (p); }
}

PayloadDirectory::PayloadDirectory (const void* archive, size_t size)
{
    auto* bytes = static_cast<const juce::uint8*> (archive);

    if (bytes == nullptr || size < endOfDirectorySize)
        return;

    // The end record sits at the very end, unless a comment (at most 65535 bytes) follows it.
    const size_t earliest = size > endOfDirectorySize + 0xffff ? size - endOfDirectorySize - 0xffff : 0;

    // The first position checked is size - 22, the last place a whole end record fits. For a
    // 100-byte archive, pos runs from 78 down to 0.
    for (size_t pos = size - endOfDirectorySize + 1; pos-- > earliest;)
    {
        // The first signature found from the end is the only one tried: once it matches, the
        // constructor returns whatever its directory gives.
        if (read32 (bytes + pos) != endOfDirectorySignature)
            continue;

        const auto count = read16 (bytes + pos + 10);
        size_t offset = read32 (bytes + pos + 16);

        // Every bound is checked by subtraction: on a 32-bit build an offset near 4 GiB plus a few
        // bytes would wrap around and pass a check written as a sum.
        auto fits = [size] (size_t start, size_t length) { return start <= size && length <= size - start; };

        for (int i = 0; i < count; ++i)
        {
            // A directory that runs past the archive or lacks an entry signature clears everything
            // read so far.
            if (! fits (offset, directoryEntrySize) || read32 (bytes + offset) != directoryEntrySignature)
            {
                records.clear();
                return;
            }

            const auto nameLength = read16 (bytes + offset + 28);
            const auto extraLength = read16 (bytes + offset + 30);
            const auto commentLength = read16 (bytes + offset + 32);

            // The name is read from its bytes, so its length is checked before it is used.
            if (! fits (offset + directoryEntrySize, nameLength))
            {
                records.clear();
                return;
            }

            Record record;
            record.crc32 = read32 (bytes + offset + 16);
            record.uncompressedSize = (juce::int64) read32 (bytes + offset + 24);
            record.name = juce::String::fromUTF8 (reinterpret_cast<const char*> (bytes + offset + directoryEntrySize), nameLength);
            records.add (record);

            // The next entry starts after the fixed part, the name, the extra field and the
            // comment.
            const size_t entryLength = directoryEntrySize + nameLength + extraLength + commentLength;

            if (! fits (offset, entryLength))
            {
                records.clear();
                return;
            }

            offset += entryLength;
        }

        return;
    }
}

bool PayloadDirectory::matches (const Record& record, const juce::MemoryBlock& data)
{
    if ((juce::int64) data.getSize() != record.uncompressedSize)
        return false;

    // An empty block runs no slice, so it matches only a record of size 0 whose checksum is the
    // initial value.
    uLong crc = crc32 (0L, Z_NULL, 0);
    auto* p = static_cast<const Bytef*> (data.getData());

    for (size_t done = 0; done < data.getSize();)
    {
        // crc32 takes its length as uInt, so a large block is fed in slices of at most 2^30 bytes;
        // 3 GiB gives three slices.
        const auto chunk = (uInt) juce::jmin ((size_t) 1 << 30, data.getSize() - done);
        crc = crc32 (crc, p + done, chunk);
        done += chunk;
    }

    return (juce::uint32) crc == record.crc32;
}
