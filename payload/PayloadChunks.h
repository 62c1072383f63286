#pragma once

#include <juce_core/juce_core.h>

#include <vector>

// The payload archive as the executable carries it: pieces of read-only memory whose concatenation,
// in order, is the zip archive byte for byte. Every piece but the last holds chunkSize bytes.
class PayloadChunks
{
public:
    struct Chunk
    {
        const void* data;
        size_t size;
    };

    static constexpr size_t chunkSize = 1000000;

    // The time every entry of a built archive carries, so that the same product folder always gives
    // the same bytes.
    static juce::Time entryTime() { return juce::Time (2020, 0, 1, 0, 0, 0, 0, true); }

    PayloadChunks() = default;
    explicit PayloadChunks (std::vector<Chunk> chunksInOrder);

    // The payload built into this executable (the build generates its definition).
    static PayloadChunks embedded();

    // Pieces of an archive that the caller keeps alive, cut the way the build cuts them.
    static PayloadChunks referringTo (const juce::MemoryBlock& archive);

    // Writes every chunk, in order and whole.
    void writeTo (juce::OutputStream& out) const;

    // The whole archive as one block when every chunk follows the one before it directly in memory,
    // as the build lays them out; a null pointer when they lie apart and must be assembled.
    const void* contiguousData() const noexcept;
    size_t getTotalSize() const noexcept;

    const std::vector<Chunk>& getChunks() const noexcept { return chunks; }

private:
    std::vector<Chunk> chunks;
};
