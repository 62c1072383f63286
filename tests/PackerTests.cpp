/*
 * Tests PayloadPacker, which checks a product folder for problems, zips it and writes the sources
 * that embed the zip. ProductFolder copies the sample payload into a fresh temporary folder and
 * deletes it afterwards, so each case damages only its own copy. The tests expect each kind of
 * broken folder to be reported by findProblems, the archive to be byte-identical across runs with
 * folders listed before their contents, and the embedding sources to split the zip into
 * 1,000,000-byte chunks.
 */
#include "PayloadPacker.h"

#include <gtest/gtest.h>

namespace
{
    struct ProductFolder
    {
        ProductFolder()
        {
            // createTempFile only picks a unique name; copyDirectoryTo creates the folder there
            // from the sample payload directory.
            juce::File (KESTRIN_SAMPLE_PAYLOAD_DIR).copyDirectoryTo (dir);
        }

        ~ProductFolder() { dir.deleteRecursively(); }

        juce::File file (const juce::String& name) const { return dir.getChildFile (name); }

        // Members are initialized before the constructor body runs, so dir already names the
        // temporary path when the copy happens.
        const juce::File dir { juce::File::createTempFile ("kestrin-product") };
    };

    juce::String problemsOf (const juce::File& dir)
    {
        // Joins all problems with newlines; an empty string means the folder passed every check.
        return PayloadPacker (dir).findProblems().joinIntoString ("\n");
    }
}

TEST (Packer, TheSampleProductHasNoProblems)
{
    ProductFolder product;
    EXPECT_EQ (problemsOf (product.dir), "");
}

TEST (Packer, RefusesFoldersThatWouldMakeAnInstallerFailAtEveryStart)
{
    struct Case
    {
        const char* name;
        std::function<void (const ProductFolder&)> damage;
        const char* expected;
    };
    // Each case breaks one rule and expects a matching phrase somewhere among the problems; other
    // problems may appear alongside it.
    const Case cases[] = {
        { "empty agreement",                  [] (auto& p) { p.file ("metaData/license.txt").replaceWithText (""); },
         "metaData/license.txt is missing or empty"        },
        { "no version",                       [] (auto& p) { p.file ("metaData/version.txt").deleteFile(); },
         "metaData/version.txt is missing or empty"        },
        { "no edition",                       [] (auto& p) { p.file ("metaData/productNameAdd.txt").deleteFile(); },
         "metaData/productNameAdd.txt is missing or empty" },
        { "no logo",                          [] (auto& p) { p.file ("metaData/logo.svg").deleteFile(); },
         "metaData/logo.svg is missing"                    },
        { "name with a line break",           [] (auto& p) { p.file ("metaData/productName.txt").replaceWithText ("Lumatrace\n"); },
         "must not begin or end with white space"          },
        { "no VST3 64-bit file",              [] (auto& p) { p.file ("VST3 64bit/Lumatrace.vst3").deleteFile(); },
         "needs VST3 64bit/Lumatrace.vst3"                 },
        { "no AAX bundle",                    [] (auto& p) { p.file ("AAX").deleteRecursively(); },
         "needs AAX/Lumatrace.aaxplugin/"                  },
        { "VST 32bit folder without the dll", [] (auto& p) { p.file ("VST 32bit/Lumatrace.dll").moveFileTo (p.file ("VST 32bit/Other.dll")); },
         "needs VST 32bit/Lumatrace.dll"                   },
        { "names differing in case",          [] (auto& p) { p.file ("VST 64bit/lumatrace.DLL").replaceWithText ("x"); },
         "differ only in letter case"                      },
        { "a name Windows cannot store",      [] (auto& p) { p.file ("Read me?.txt").replaceWithText ("x"); },
         "Windows file names cannot have"                  },
    };

    for (auto& c : cases)
    {
        ProductFolder product;
        c.damage (product);
        // The second problemsOf call only runs to print the full list when the check fails.
        EXPECT_TRUE (problemsOf (product.dir).contains (c.expected)) << c.name << ": " << problemsOf (product.dir);
    }
}

TEST (Packer, TheArchiveIsTheSameForTheSameFolderWithFoldersBeforeTheirContent)
{
    ProductFolder product;
    // An empty placeholder in an otherwise empty folder: the archive must keep the folder entry
    // but drop the placeholder file.
    product.file ("AAX/Lumatrace.aaxplugin/Contents/Resources/.gitkeep").create();
    const auto first = product.dir.getSiblingFile ("first.zip");
    const auto second = product.dir.getSiblingFile ("second.zip");
    juce::String error;

    ASSERT_TRUE (PayloadPacker (product.dir).writeArchive (first, error)) << error;
    // The two archives must still match byte for byte, so a file's modification time cannot
    // influence the archive.
    product.file ("metaData/version.txt").setLastModificationTime (juce::Time (2001, 5, 5, 5, 5));
    ASSERT_TRUE (PayloadPacker (product.dir).writeArchive (second, error)) << error;

    EXPECT_TRUE (first.hasIdenticalContentTo (second));

    juce::ZipFile zip (first);
    juce::StringArray names;

    for (int i = 0; i < zip.getNumEntries(); ++i)
        names.add (zip.getEntry (i)->filename);

    EXPECT_FALSE (names.contains ("AAX/Lumatrace.aaxplugin/Contents/Resources/.gitkeep"));
    EXPECT_TRUE (names.contains ("AAX/Lumatrace.aaxplugin/Contents/Resources/"));

    // For each nested entry, its parent folder entry must come earlier; for
    // "AAX/Lumatrace.aaxplugin/", the trimmed path's parent is "AAX/".
    for (auto& name : names)
    {
        const auto path = name.trimCharactersAtEnd ("/");

        if (path.containsChar ('/'))
        {
            EXPECT_LT (names.indexOf (path.upToLastOccurrenceOf ("/", true, false)), names.indexOf (name)) << name;
        }
    }

    first.deleteFile();
    second.deleteFile();
}

TEST (Packer, EmbeddingCutsTheArchiveIntoMillionByteChunks)
{
    const auto zip = juce::File::createTempFile ("zip");
    // 2,500,001 zero bytes: two full chunks plus a third of 500,001, and no fourth.
    juce::MemoryBlock bytes (2500001, true);
    zip.replaceWithData (bytes.getData(), bytes.getSize());

    const auto assembler = zip.getSiblingFile ("chunks.S");
    const auto list = zip.getSiblingFile ("chunks.cpp");
    juce::String error;
    ASSERT_TRUE (PayloadPacker::writeEmbeddingSources (zip, assembler, list, error)) << error;

    const auto path = zip.getFullPathName();
    const auto asmText = assembler.loadFileAsString();
    // Each chunk line names the zip's path, the chunk's offset and its length.
    EXPECT_TRUE (asmText.contains ("\"" + path + "\", 0, 1000000\n"));
    EXPECT_TRUE (asmText.contains ("\"" + path + "\", 1000000, 1000000\n"));
    EXPECT_TRUE (asmText.contains ("\"" + path + "\", 2000000, 500001\n"));
    EXPECT_FALSE (asmText.contains ("kestrinPayloadChunk3"));

    const auto listText = list.loadFileAsString();
    // The list source pairs each chunk symbol with its length, in order.
    EXPECT_TRUE (listText.contains ("{ kestrinPayloadChunk0, 1000000 },\n        { kestrinPayloadChunk1, 1000000 },\n"
                                    "        { kestrinPayloadChunk2, 500001 },"));

    for (auto f : { zip, assembler, list })
        f.deleteFile();
}
