/*
 * Collects archive entries (name, content, compression flag and an optional link on disk) and
 * packs them into an in-memory zip in list order. The adders return the payload so that calls
 * chain. damaged then corrupts bytes of a built archive so that checksum checks can be tested.
 */
#include "support/TestPayload.h"

#include "payload/PayloadChunks.h"

#include <gtest/gtest.h>

TestPayload TestPayload::product()
{
    TestPayload payload;
    payload.file ("metaData/productName.txt", "Lumatrace")
        .file ("metaData/FullName.txt", "Zelvane Lumatrace")
        .file ("metaData/productNameAdd.txt", "Standard")
        .file ("metaData/version.txt", "1.4.2")
        .file ("metaData/license.txt", "Terms\nof use")
        .file ("metaData/logo.svg",
               "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"60\" height=\"10\">"
               "<rect width=\"60\" height=\"10\" fill=\"#ffffff\"/></svg>")
        .file ("VST 32bit/Lumatrace.dll", "vst 32")
        .file ("VST 64bit/Lumatrace.dll", "vst 64")
        .file ("VST3 32bit/Lumatrace.vst3", "vst3 32")
        .file ("VST3 64bit/Lumatrace.vst3", "vst3 64")
        .folder ("AAX/Lumatrace.aaxplugin/")
        .folder ("AAX/Lumatrace.aaxplugin/Contents/")
        .folder ("AAX/Lumatrace.aaxplugin/Contents/x64/")
        .file ("AAX/Lumatrace.aaxplugin/Contents/x64/Lumatrace.aaxplugin", "aax");
    return payload;
}

TestPayload& TestPayload::file (const juce::String& name, const juce::String& content, bool deflated)
{
    // An empty realLink marks an ordinary entry, which build writes from content.
    entries.add ({ name, content, deflated, {} });
    return *this;
}

TestPayload& TestPayload::folder (const juce::String& name)
{
    entries.add ({ name, {}, false, {} });
    return *this;
}

TestPayload& TestPayload::link (const juce::String& name, const juce::File& realLink)
{
    entries.add ({ name, {}, false, realLink });
    return *this;
}

TestPayload& TestPayload::without (const juce::String& name)
{
    // Removes every entry with exactly that name, case included; for example, product().without
    // ("metaData/version.txt") leaves the payload without a version text.
    entries.removeIf ([&] (const Entry& e) { return e.name == name; });
    return *this;
}

juce::MemoryBlock TestPayload::build() const
{
    juce::ZipFile::Builder builder;
    const auto time = PayloadChunks::entryTime();

    for (auto& entry : entries)
    {
        // A link entry is taken from the real file on disk at level 0, that is, stored without
        // compression.
        if (entry.realLink != juce::File())
        {
            builder.addFile (entry.realLink, 0, entry.name);
            continue;
        }

        // The stream copies the UTF-8 bytes (last argument true), and the builder takes ownership
        // of the stream.
        auto* stream = new juce::MemoryInputStream (entry.content.toRawUTF8(), entry.content.getNumBytesAsUTF8(), true);
        // Level 9 deflates, and level 0 stores the bytes unchanged, which is what lets damaged
        // find them.
        builder.addEntry (stream, entry.deflated ? 9 : 0, entry.name, time);
    }

    juce::MemoryOutputStream out;
    builder.writeToStream (out, nullptr);
    return out.getMemoryBlock();
}

juce::MemoryBlock TestPayload::damaged (juce::MemoryBlock archive, const std::string& text)
{
    // The search runs over the raw archive bytes, so text must occur there literally. Text "abc"
    // becomes "XXX", and the size stays the same, so only the checksum can show the change.
    auto* begin = static_cast<char*> (archive.getData());
    auto* end = begin + archive.getSize();
    auto* at = std::search (begin, end, text.begin(), text.end());

    if (at != end)
        std::fill (at, at + text.size(), 'X');

    // Fails the calling test, naming the text, when nothing matched; the archive is then returned
    // unchanged.
    EXPECT_NE (at, end) << text;
    return archive;
}
