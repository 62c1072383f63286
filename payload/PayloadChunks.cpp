#include "PayloadChunks.h"

PayloadChunks::PayloadChunks (std::vector<Chunk> chunksInOrder)
    : chunks (std::move (chunksInOrder))
{
}

PayloadChunks PayloadChunks::referringTo (const juce::MemoryBlock& archive)
{
    std::vector<Chunk> pieces;
    auto* bytes = static_cast<const char*> (archive.getData());

    for (size_t offset = 0; offset < archive.getSize(); offset += chunkSize)
        pieces.push_back ({ bytes + offset, juce::jmin (chunkSize, archive.getSize() - offset) });

    return PayloadChunks (std::move (pieces));
}

void PayloadChunks::writeTo (juce::OutputStream& out) const
{
    for (auto& chunk : chunks)
        out.write (chunk.data, chunk.size);
}
