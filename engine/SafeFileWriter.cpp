#include "SafeFileWriter.h"

#include "engine/StagedItem.h"

bool SafeFileWriter::write (const juce::File& file, const juce::MemoryBlock& data)
{
    StagedItem staged (file, false);

    const auto outcome = writeWhole (staged.getLocation(), (juce::int64) data.getSize(), true, [&data] (juce::OutputStream& out) {
        // An empty block has no data pointer to hand on.
        if (! data.isEmpty())
            out.write (data.getData(), data.getSize());

        return true;
    });

    return outcome == Outcome::written && staged.commit().isEmpty();
}

SafeFileWriter::Outcome SafeFileWriter::writeWhole (const juce::File& file, juce::int64 expectedSize, bool syncToDisk,
                                                    const std::function<bool (juce::OutputStream&)>& fill)
{
    bool sourceOk = true;

    {
        // A stream opens an existing file at its end, and emptying it through the stream would sync
        // it to the disk first; a new file costs neither.
        if (file.existsAsFile() && ! file.deleteFile())
            return Outcome::writeFailed;

        juce::FileOutputStream out (file);

        if (! out.openedOk())
            return Outcome::writeFailed;

        sourceOk = fill (out);

        // The framework's flush also syncs the file to the disk on every platform.
        if (syncToDisk)
            out.flush();

        if (out.getStatus().failed())
            return sourceOk ? Outcome::writeFailed : Outcome::sourceFailed;
    }

    if (! sourceOk)
        return Outcome::sourceFailed;

    return file.getSize() == expectedSize ? Outcome::written : Outcome::writeFailed;
}
