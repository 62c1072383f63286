/*
 * Holds the archive as an ordered list of memory pieces, and can write them out, total their size,
 * or hand back one pointer when they are adjacent.
 */
#include "PayloadChunks.h"

PayloadChunks::PayloadChunks (std::vector<Chunk> chunksInOrder)
    : chunks (std::move (chunksInOrder))
{
}

PayloadChunks PayloadChunks::referringTo (const juce::MemoryBlock& archive)
{
    std::vector<Chunk> pieces;
    auto* bytes = static_cast<const char*> (archive.getData());

    // A 2,500,000-byte archive gives pieces of 1,000,000, 1,000,000 and 500,000 bytes; an empty
    // one gives no pieces.
    for (size_t offset = 0; offset < archive.getSize(); offset += chunkSize)
        pieces.push_back ({ bytes + offset, juce::jmin (chunkSize, archive.getSize() - offset) });

    return PayloadChunks (std::move (pieces));
}

void PayloadChunks::writeTo (juce::OutputStream& out) const
{
    for (auto& chunk : chunks)
        out.write (chunk.data, chunk.size);
}

const void* PayloadChunks::contiguousData() const noexcept
{
    // No chunks gives null, so an empty payload takes the caller's assembling path.
    if (chunks.empty())
        return nullptr;

    // Each chunk must start exactly where the one before it ends.
    for (size_t i = 1; i < chunks.size(); ++i)
        if (static_cast<const char*> (chunks[i - 1].data) + chunks[i - 1].size != chunks[i].data)
            return nullptr;

    return chunks.front().data;
}

size_t PayloadChunks::getTotalSize() const noexcept
{
    size_t total = 0;

    for (auto& chunk : chunks)
        total += chunk.size;

    return total;
}
