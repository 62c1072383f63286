/*
 * Checks the payload archive reader, which the Wizard test fixture builds either from a
 * TestPayload description or from a raw memory block. The tests cover entry lookup by name, prefix
 * matching, summing the unpacked sizes of entries, the entry list, and what happens with a block
 * that is not a zip or whose bytes were changed after building. The last tests check
 * PayloadChunks, which holds the archive as a list of pieces, and PayloadDirectory, which must
 * yield no records when the archive's central directory points outside the block.
 */
#include "support/ModalAnswerer.h"
#include "support/Wizard.h"

#include <gtest/gtest.h>

namespace
{
    // Takes ownership of the stream and deletes it on return. It yields "<null>" for a null
    // stream, so a missing entry can be told apart from one that is present but empty.
    juce::String readAll (juce::InputStream* stream)
    {
        std::unique_ptr<juce::InputStream> owned (stream);
        return owned != nullptr ? owned->readEntireStreamAsString() : juce::String ("<null>");
    }
}

// Two entries differ only in letter case, and the lookup must return the one added first.
// Version.txt is part of the base product payload and is looked up here with the case mixed two
// ways.
TEST (PayloadArchive, OpeningIgnoresCaseAndTakesTheFirstMatch)
{
    Wizard wizard (TestPayload::product()
                       .file ("Docs/Readme.txt", "first", false)
                       .file ("docs/README.TXT", "second", true)
                       .file ("Docs/stored.bin", "stored bytes", false));

    EXPECT_EQ (wizard.main->readEntryText ("METADATA/VERSION.TXT"), "1.4.2");
    EXPECT_EQ (readAll (wizard.main->openEntryStream ("metaData/Version.txt")), "1.4.2");
    EXPECT_EQ (wizard.main->readEntryText ("docs/readme.txt"), "first");
    EXPECT_EQ (wizard.main->readEntryText ("Docs/stored.bin"), "stored bytes");
    // A missing name gives a null stream from openEntryStream and an empty string from
    // readEntryText; neither call raises an error.
    EXPECT_EQ (wizard.main->openEntryStream ("Docs/missing.txt"), nullptr);
    EXPECT_EQ (wizard.main->readEntryText ("Docs/missing.txt"), "");
}

// The prefix is compared as a plain case-sensitive start of the entry name, with no "/" added. So
// "VST 32bitE" matches "VST 32bitExtra.txt", and an empty prefix matches as long as any entry
// exists. The AAX prefix matches entries that the base product payload already contains.
TEST (PayloadArchive, PrefixTestsRespectCaseAndAddNoSeparator)
{
    Wizard wizard (TestPayload::product().file ("VST 32bitExtra.txt", "x"));

    struct Case
    {
        const char* prefix;
        bool expected;
    };
    const Case cases[] = {
        { "VST 32bit",                true  },
        { "vst 32bit",                false },
        { "VST 32bitE",               true  }, // continues right after "bit"
        { "",                         true  },
        { "ContentLibrary",           false },
        { "AAX/Lumatrace.aaxplugin/", true  },
    };

    for (auto& c : cases)
        EXPECT_EQ (wizard.main->hasEntryWithPrefix (c.prefix), c.expected) << c.prefix;
}

// 8 bytes repeated 5000 times give 40,000 unpacked bytes; adding the 5-byte stored entry makes
// 40,005 under "ContentLibrary". The deflated entry must count at its unpacked size. Folder
// entries add nothing, so "Empty" measures 0.
TEST (PayloadArchive, MeasuresUnpackedBytesOfStoredAndDeflatedEntries)
{
    const juce::String big = juce::String::repeatedString ("abcdefgh", 5000);   // 40,000 bytes, deflates well

    Wizard wizard (TestPayload::product()
                       .folder ("ContentLibrary/")
                       .folder ("ContentLibrary/Presets/")
                       .file ("ContentLibrary/Presets/a.qex3", big, true)
                       .file ("ContentLibrary/Presets/b.qex3", "12345", false)
                       .folder ("Empty/")
                       .folder ("Empty/Inner/"));

    struct Case
    {
        const char* prefix;
        juce::uint64 expected;
    };
    const Case cases[] = {
        { "ContentLibrary",           40005 },
        { "ContentLibrary/Presets/b", 5     },
        { "Empty",                    0     }, // folders only
        { "contentlibrary",           0     }, // case matters
        { "Nothing",                  0     },
    };

    for (auto& c : cases)
        EXPECT_EQ (wizard.main->measureEntriesWithPrefix (c.prefix), c.expected) << c.prefix;
}

// The 32 bytes have no zip structure, so the reader finds no entries, and even the empty prefix
// fails. The ModalAnswerer dismisses whatever box the failure shows. The host then records exit
// code 2004.
TEST (PayloadArchive, ABlockThatIsNoZipHasNoEntriesAndFailsEveryCheck)
{
    juce::MemoryBlock garbage;
    garbage.append ("this is not a zip archive at all", 32);

    ModalAnswerer answerer;
    Wizard wizard (garbage);

    EXPECT_TRUE (wizard.main->getEntryNames().isEmpty());
    EXPECT_FALSE (wizard.main->hasEntryWithPrefix (""));
    EXPECT_EQ (wizard.main->readEntryText ("metaData/productName.txt"), "");
    EXPECT_EQ (wizard.host.exitCodes.getLast(), 2004);
}

// The base product payload has 14 entries (the directory test below counts the same 14). The added
// folder and file therefore land at indices 14 and 15, in the order they were added. The setup log
// repeats these names one per line and then goes on with the username line.
TEST (PayloadArchive, TheSetupLogBeginsWithEveryEntryNameInDirectoryOrder)
{
    Wizard wizard (TestPayload::product().folder ("Zeta/").file ("Alpha.txt", "a"));

    const auto names = wizard.main->getEntryNames();
    ASSERT_EQ (names.size(), 16);
    EXPECT_EQ (names[0], "metaData/productName.txt");
    EXPECT_EQ (names[14], "Zeta/");
    EXPECT_EQ (names[15], "Alpha.txt");

    EXPECT_TRUE (wizard.main->getSetupLog().startsWith (names.joinIntoString ("\n") + "\nusername:'tester'\n"));
}

// TestPayload::damaged alters the given text inside the built bytes. Only that entry fails
// verification: the untouched version entry still passes, and a missing name fails as well. Lookup
// ignores case here too.
TEST (PayloadIntegrity, AnEntryWhoseBytesDifferFromTheRecordIsRefused)
{
    const auto intact = TestPayload::product().file ("Docs/stored.txt", "original stored text", false).build();
    Wizard good (intact);
    Wizard bad (TestPayload::damaged (intact, "original stored text"));

    juce::MemoryBlock data;
    EXPECT_TRUE (good.main->readVerifiedEntry ("docs/STORED.txt", data));
    EXPECT_EQ (data.toString(), "original stored text");

    EXPECT_FALSE (bad.main->readVerifiedEntry ("Docs/stored.txt", data));
    EXPECT_TRUE (bad.main->readVerifiedEntry ("metaData/version.txt", data));
    EXPECT_FALSE (bad.main->readVerifiedEntry ("Docs/missing.txt", data));
}

// The chunks built into the program, joined in order, must equal the zip file the build wrote byte
// for byte. Its first four bytes, read little-endian, are the zip local-header signature.
TEST (EmbeddedPayload, IsTheArchiveTheBuildMadeCutIntoChunks)
{
    const juce::File builtZip (KESTRIN_SAMPLE_PAYLOAD_ZIP);
    juce::MemoryBlock expected;
    ASSERT_TRUE (builtZip.loadFileAsData (expected));

    const auto chunks = PayloadChunks::embedded();
    juce::MemoryOutputStream assembled;
    chunks.writeTo (assembled);

    EXPECT_EQ (assembled.getMemoryBlock(), expected);
    ASSERT_GE (assembled.getDataSize(), 4u);
    EXPECT_EQ (juce::ByteOrder::littleEndianInt (assembled.getData()), 0x04034b50u);   // "PK" 3 4

    // Every chunk except the last must be exactly chunkSize; only the final one may be shorter.
    for (size_t i = 0; i + 1 < chunks.getChunks().size(); ++i)
        EXPECT_EQ (chunks.getChunks()[i].size, PayloadChunks::chunkSize);

    // The build lays the chunks out back to back, so the archive is read where the program carries it.
    EXPECT_NE (chunks.contiguousData(), nullptr);
    // getTotalSize must match the built zip's size as well.
    EXPECT_EQ (chunks.getTotalSize(), expected.getSize());
}

// "0123456789" repeated 250,000 times is 2,500,000 bytes, stored uncompressed, so the archive
// spans more than two chunks.
TEST (EmbeddedPayload, ChunksThatLieApartAreAssembledAndReadAlike)
{
    const auto archive = TestPayload::product().file ("Docs/big.bin", juce::String::repeatedString ("0123456789", 250000), false).build();
    ASSERT_GT (archive.getSize(), 2 * PayloadChunks::chunkSize);

    // The same pieces, each in a block of its own.
    std::vector<juce::MemoryBlock> pieces;
    std::vector<PayloadChunks::Chunk> scattered;

    // referringTo points into the archive's own memory; the next check shows that contiguousData
    // is the archive's start address.
    const auto contiguous = PayloadChunks::referringTo (archive);

    for (auto& chunk : contiguous.getChunks())
        pieces.emplace_back (chunk.data, chunk.size);

    for (auto& piece : pieces)
        scattered.push_back ({ piece.getData(), piece.getSize() });

    EXPECT_EQ (contiguous.contiguousData(), archive.getData());
    // Once each piece is copied into its own block, the pieces are no longer back to back, so
    // contiguousData reports null. Reading must then go through the assembled copy.
    EXPECT_EQ (PayloadChunks (scattered).contiguousData(), nullptr);

    const PayloadChunks apart (scattered);
    Wizard inPlace (archive);
    Wizard assembled (apart);

    // Both the in-place archive and the scattered chunks must give the same 2,500,000-byte entry
    // and the same product name.
    for (auto* wizard : { &inPlace, &assembled })
    {
        juce::MemoryBlock data;
        EXPECT_TRUE (wizard->main->readVerifiedEntry ("Docs/big.bin", data));
        EXPECT_EQ (data.getSize(), 2500000u);
        EXPECT_EQ (wizard->main->readEntryText ("metaData/productName.txt"), "Lumatrace");
    }
}

TEST (PayloadDirectory, RecordsThatPointPastTheArchiveGiveNoRecords)
{
    const auto intact = TestPayload::product().build();
    // The untouched base product must parse to its 14 records before any corruption is tried.
    ASSERT_EQ (PayloadDirectory (intact.getData(), intact.getSize()).getRecords().size(), 14);

    // The end record's offset of the directory (at 16 in the last 22 bytes), and the first
    // directory entry's name length (at 28 in it), set to values that a check written as a sum would
    // let wrap around on a 32-bit build.
    const auto endRecord = intact.getSize() - 22;
    const auto directory = juce::ByteOrder::littleEndianInt (static_cast<const char*> (intact.getData()) + endRecord + 16);

    struct Case
    {
        const char* name;
        size_t at;
        juce::uint32 value;
        int bytes;
    };
    // Each case patches one little-endian field: the directory offset at 16 in the 22-byte end
    // record, or the name or extra-field length at 28 or 30 in the first directory entry.
    const Case cases[] = {
        { "directory offset near 4 GiB",             endRecord + 16, 0xfffffff0u,                     4 },
        { "directory offset just past the end",      endRecord + 16, (juce::uint32) intact.getSize(), 4 },
        { "a name longer than what is left",         directory + 28, 0xffffu,                         2 },
        { "an extra field longer than what is left", directory + 30, 0xffffu,                         2 },
    };

    for (auto& c : cases)
    {
        // Each case patches a fresh copy, so every corruption is tested on its own against an
        // otherwise intact archive.
        auto archive = intact;
        auto* bytes = static_cast<juce::uint8*> (archive.getData()) + c.at;

        // Writes value least significant byte first, for c.bytes bytes, matching the zip's
        // little-endian fields.
        for (int i = 0; i < c.bytes; ++i)
            bytes[i] = (juce::uint8) (c.value >> (8 * i));

        EXPECT_TRUE (PayloadDirectory (archive.getData(), archive.getSize()).getRecords().isEmpty()) << c.name;
    }
}

// With a chunk size of 1,000,000, 2,500,001 bytes split into two full chunks and a 500,001-byte
// remainder. An empty block gives no chunks at all.
TEST (EmbeddedPayload, ABlockIsCutIntoWholeChunksAndARemainder)
{
    struct Case
    {
        size_t bytes;
        std::vector<size_t> sizes;
    };
    const Case cases[] = {
        { 0,       {}                           },
        { 1,       { 1 }                        },
        { 1000000, { 1000000 }                  },
        { 2500001, { 1000000, 1000000, 500001 } },
    };

    for (auto& c : cases)
    {
        juce::MemoryBlock block (c.bytes);

        // A varying byte pattern makes the comparison below detect chunks that are joined in the
        // wrong order or at the wrong offset.
        for (size_t i = 0; i < c.bytes; ++i)
            block[i] = (char) (i * 7);

        const auto chunks = PayloadChunks::referringTo (block);
        std::vector<size_t> sizes;

        for (auto& chunk : chunks.getChunks())
            sizes.push_back (chunk.size);

        EXPECT_EQ (sizes, c.sizes) << c.bytes;

        juce::MemoryOutputStream joined;
        chunks.writeTo (joined);
        ASSERT_EQ (joined.getDataSize(), block.getSize()) << c.bytes;
        // The framework compares even empty blocks through their (then missing) data.
        EXPECT_TRUE (block.isEmpty() || joined.getMemoryBlock() == block) << c.bytes;
    }
}
