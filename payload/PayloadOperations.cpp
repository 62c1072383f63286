// MainContentComponent's payload operations, declared in ui/MainContentComponent.h: the archive the
// executable carries, opened at start-up, and everything the rest of the installer reads from it.

#include "ui/MainContentComponent.h"

#include "engine/SafeFileWriter.h"

#include <zlib.h>

void MainContentComponent::openPayload (const PayloadChunks& payload)
{
    // The build lays the chunks out back to back, so the archive can be read where the executable
    // carries it; only chunks that lie apart are assembled into a block of their own.
    const void* archive = payload.contiguousData();
    const auto size = payload.getTotalSize();

    if (archive == nullptr)
    {
        // Reserving the whole block first keeps the growing stream from holding two copies at once.
        payloadData.preallocate (size);
        payload.writeTo (payloadData);
        archive = payloadData.getData();
    }

    payloadZip = std::make_unique<juce::ZipFile> (new juce::MemoryInputStream (archive, size, false), true);
    payloadDirectory = PayloadDirectory (archive, size);

    for (int i = 0; i < payloadZip->getNumEntries(); ++i)
        setupLog << payloadZip->getEntry (i)->filename << "\n";
}

juce::StringArray MainContentComponent::getEntryNames() const
{
    juce::StringArray names;

    for (int i = 0; i < payloadZip->getNumEntries(); ++i)
        names.add (payloadZip->getEntry (i)->filename);

    return names;
}

int MainContentComponent::findEntryIndex (const juce::String& name) const
{
    return payloadZip->getIndexOfFileName (name, true);
}

juce::int64 MainContentComponent::getEntrySize (int index) const
{
    const auto* entry = payloadZip->getEntry (index);
    return entry != nullptr ? entry->uncompressedSize : 0;
}

juce::InputStream* MainContentComponent::openEntryStream (const juce::String& name) const
{
    const auto index = findEntryIndex (name);
    return index >= 0 ? payloadZip->createStreamForEntry (index) : nullptr;
}

bool MainContentComponent::readVerifiedEntry (const juce::String& name, juce::MemoryBlock& data) const
{
    data.reset();
    const auto index = findEntryIndex (name);

    if (index < 0)
        return false;

    juce::MemoryOutputStream out (data, false);
    return copyVerifiedEntry (index, out) == EntryCopy::copied;
}

MainContentComponent::EntryCopy MainContentComponent::copyVerifiedEntry (int index, juce::OutputStream& out) const
{
    const auto& records = payloadDirectory.getRecords();
    const auto* entry = payloadZip->getEntry (index);

    // An entry the archive's directory does not vouch for cannot be checked, so it counts as damaged.
    if (entry == nullptr || records.size() != payloadZip->getNumEntries() || records.getReference (index).name != entry->filename)
        return EntryCopy::damaged;

    const auto& record = records.getReference (index);
    std::unique_ptr<juce::InputStream> in (payloadZip->createStreamForEntry (index));

    if (in == nullptr)
        return EntryCopy::damaged;

    // Blocks, not the whole entry: a sample of a gigabyte costs no buffer of a gigabyte.
    constexpr int blockSize = 1 << 16;
    juce::HeapBlock<char> block (blockSize);
    uLong crc = crc32 (0L, Z_NULL, 0);
    juce::int64 total = 0;
    bool writing = true;

    for (;;)
    {
        const auto n = in->read (block, blockSize);

        if (n <= 0)
            break;

        total += n;

        if (total > record.uncompressedSize)
            return EntryCopy::damaged;

        crc = crc32 (crc, reinterpret_cast<const Bytef*> (block.get()), (uInt) n);

        // After a failed write the entry is still read to its end: damage outranks a full disk.
        if (writing && ! out.write (block, (size_t) n))
            writing = false;
    }

    if (total != record.uncompressedSize || (juce::uint32) crc != record.crc32)
        return EntryCopy::damaged;

    return writing ? EntryCopy::copied : EntryCopy::writeFailed;
}

MainContentComponent::EntryCopy MainContentComponent::writeEntryToFile (int index, const juce::File& file, bool syncToDisk) const
{
    // A failed write shows in the written size; only damage is the source's failure.
    const auto outcome = SafeFileWriter::writeWhole (file, getEntrySize (index), syncToDisk, [&] (juce::OutputStream& out) {
        return copyVerifiedEntry (index, out) != EntryCopy::damaged;
    });

    if (outcome == SafeFileWriter::Outcome::sourceFailed)
        return EntryCopy::damaged;

    return outcome == SafeFileWriter::Outcome::written ? EntryCopy::copied : EntryCopy::writeFailed;
}

juce::String MainContentComponent::readEntryText (const juce::String& name) const
{
    std::unique_ptr<juce::InputStream> stream (openEntryStream (name));
    return stream != nullptr ? stream->readEntireStreamAsString() : juce::String();
}

bool MainContentComponent::hasEntryWithPrefix (const juce::String& prefix) const
{
    for (int i = 0; i < payloadZip->getNumEntries(); ++i)
        if (payloadZip->getEntry (i)->filename.startsWith (prefix))
            return true;

    return false;
}

juce::uint64 MainContentComponent::measureEntriesWithPrefix (const juce::String& prefix) const
{
    juce::uint64 total = 0;

    for (int i = 0; i < payloadZip->getNumEntries(); ++i)
    {
        const auto* entry = payloadZip->getEntry (i);

        // The sizes the archive records: what unpacking gives for an intact archive, without the
        // cost of unpacking (every entry is verified against them before it is written).
        if (entry->filename.startsWith (prefix) && ! entry->isSymbolicLink)
            total += (juce::uint64) entry->uncompressedSize;
    }

    return total;
}
