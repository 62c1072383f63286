/*
 * Turns a product folder into an installer payload. The constructor walks the folder once and
 * stores each entry with its archive name. findProblems checks only that stored list and the texts
 * it names. writeArchive zips the list in its stored order. writeEmbeddingSources then reads the
 * written zip back from disk, so it must run after writeArchive.
 */
#include "PayloadPacker.h"

namespace
{
    // readText returns an empty string for a missing file too, so a missing text and an empty one
    // are reported alike.
    const char* const requiredTexts[] = { "metaData/productName.txt", "metaData/productNameAdd.txt",
                                          "metaData/version.txt", "metaData/license.txt" };

    // Compares the whole text first and leaves an identical file untouched. Otherwise it creates
    // the parent folder and writes with "\n" line endings and no byte-order mark, so every
    // platform writes the same bytes.
    bool writeIfChanged (const juce::File& file, const juce::String& text, juce::String& error)
    {
        if (file.existsAsFile() && file.loadFileAsString() == text)
            return true;

        if (! file.getParentDirectory().createDirectory() || ! file.replaceWithText (text, false, false, "\n"))
        {
            error = "cannot write " + file.getFullPathName();
            return false;
        }

        return true;
    }
}

PayloadPacker::PayloadPacker (const juce::File& productFolder)
    : folder (productFolder)
{
    // The list is filled only here; changes to the folder after construction are not seen by the
    // other methods.
    collect (folder, {});
}

void PayloadPacker::collect (const juce::File& dir, const juce::String& prefix)
{
    // Hidden files (.gitkeep keeping an empty folder in git, .DS_Store) are not part of a product.
    auto children = dir.findChildFiles (juce::File::findFilesAndDirectories | juce::File::ignoreHiddenFiles,
                                        false, "*", juce::File::FollowSymlinks::no);

    // Byte order of the names, so that the archive does not depend on how the file system lists them.
    std::sort (children.begin(), children.end(), [] (const juce::File& a, const juce::File& b) { return a.getFileName().compare (b.getFileName()) < 0; });

    // A folder is added before its content, with a trailing "/", e.g. "AAX/", then "AAX/x/", then
    // "AAX/x/y". A linked folder is not entered and gets a name without "/".
    for (auto& child : children)
    {
        if (child.isDirectory() && ! child.isSymbolicLink())
        {
            items.add ({ child, prefix + child.getFileName() + "/" });
            collect (child, prefix + child.getFileName() + "/");
        }
        else
        {
            items.add ({ child, prefix + child.getFileName() });
        }
    }
}

// Takes the first item whose name matches. Folder names end in "/", so a name such as
// "metaData/version.txt" can only match a file.
juce::String PayloadPacker::readText (const juce::String& name) const
{
    for (auto& item : items)
        if (item.name == name)
            return item.file.loadFileAsString();

    return {};
}

juce::StringArray PayloadPacker::findProblems() const
{
    juce::StringArray problems;

    // Without the folder the item list is empty and every other check would only repeat this one.
    if (! folder.isDirectory())
    {
        problems.add ("the product folder " + folder.getFullPathName() + " does not exist");
        return problems;
    }

    auto hasItem = [this] (const juce::String& name) {
        for (auto& item : items)
            if (item.name == name)
                return true;

        return false;
    };

    for (auto* name : requiredTexts)
        if (readText (name).isEmpty())
            problems.add (juce::String (name) + " is missing or empty");

    if (! hasItem ("metaData/logo.svg"))
        problems.add ("metaData/logo.svg is missing");

    const auto productName = readText ("metaData/productName.txt");

    // An empty or missing name was already reported above, so the name checks only run on a name
    // that is present.
    if (productName.isNotEmpty())
    {
        // The product name becomes the name of every installed file.
        if (productName != productName.trim())
            problems.add ("metaData/productName.txt must not begin or end with white space or a line break");

        // createLegalFileName replaces characters a file name cannot hold, so any difference means
        // the name had one.
        if (productName != juce::File::createLegalFileName (productName))
            problems.add ("metaData/productName.txt holds characters that a file name cannot have");

        struct Target
        {
            const char* prefix;
            juce::String item;
            bool always;
        };
        const Target targets[] = {
            { "VST 32bit",  "VST 32bit/" + productName + ".dll",   false },
            { "VST 64bit",  "VST 64bit/" + productName + ".dll",   false },
            { "VST3 32bit", "VST3 32bit/" + productName + ".vst3", false },
            { "VST3 64bit", "VST3 64bit/" + productName + ".vst3", true  },
            { "AAX",        "AAX/" + productName + ".aaxplugin/",  true  }
        };

        for (auto& target : targets)
        {
            // A target marked always must have its item in every case; the others only once some
            // item's name starts with their prefix. E.g. with productName "Foo" and an item "VST
            // 64bit/", "VST 64bit/Foo.dll" is required. The AAX item ends in "/", so it must be a
            // folder that collect entered.
            bool present = target.always;

            for (auto& item : items)
                present = present || item.name.startsWith (target.prefix);

            if (present && ! hasItem (target.item))
                problems.add ("the installer needs " + target.item + " in the product folder");
        }
    }

    // Keys are the lower-cased names, each mapped to the first spelling seen. A later "A.txt" is
    // reported against an earlier "a.txt".
    juce::StringPairArray seen (false);

    for (auto& item : items)
    {
        const auto lower = item.name.toLowerCase();

        if (seen.containsKey (lower))
            problems.add ("\"" + item.name + "\" and \"" + seen[lower] + "\" differ only in letter case");
        else
            seen.set (lower, item.name);

        if (item.name.containsAnyOf ("\\:*?\"<>|"))
            problems.add ("\"" + item.name + "\" holds a character that Windows file names cannot have");

        // The break limits each name to one report; newlines are shown as \n so the message stays
        // on one line.
        for (auto c : item.name)
            if (c < 32)
            {
                problems.add ("\"" + item.name.replace ("\n", "\\n") + "\" holds a control character");
                break;
            }
    }

    return problems;
}

bool PayloadPacker::writeArchive (const juce::File& zipFile, juce::String& error) const
{
    juce::ZipFile::Builder builder;

    // Entries follow the sorted item order. Folder entries are empty and stored uncompressed. The
    // builder takes ownership of each released stream.
    for (auto& item : items)
    {
        if (item.file.isSymbolicLink())
            builder.addFile (item.file, 0, item.name);
        else if (item.name.endsWithChar ('/'))
            builder.addEntry (new juce::MemoryInputStream (nullptr, 0, false), 0, item.name, PayloadChunks::entryTime());
        else if (auto stream = item.file.createInputStream())
            builder.addEntry (stream.release(), 6, item.name, PayloadChunks::entryTime());
        else
        {
            error = "cannot read " + item.file.getFullPathName();
            return false;
        }
    }

    if (! zipFile.getParentDirectory().createDirectory())
    {
        error = "cannot create " + zipFile.getParentDirectory().getFullPathName();
        return false;
    }

    // The archive is first written to a temporary file beside the target, so a failed write leaves
    // any older archive whole.
    juce::TemporaryFile temp (zipFile);

    {
        // The inner scope closes the stream before its file is compared and moved.
        auto out = temp.getFile().createOutputStream();

        if (out == nullptr || ! builder.writeToStream (*out, nullptr))
        {
            error = "cannot write " + zipFile.getFullPathName();
            return false;
        }
    }

    // An identical archive is kept with its old timestamp, and the temporary file is removed when
    // temp goes out of scope.
    if (zipFile.existsAsFile() && zipFile.hasIdenticalContentTo (temp.getFile()))
        return true;

    if (! temp.overwriteTargetFileWithTemporary())
    {
        error = "cannot replace " + zipFile.getFullPathName();
        return false;
    }

    return true;
}

bool PayloadPacker::writeEmbeddingSources (const juce::File& zipFile, const juce::File& assemblerFile,
                                           const juce::File& chunkListFile, juce::String& error)
{
    // The size is read from the file on disk. If the archive is missing, the size is 0, no chunks
    // are written and the table is empty.
    const auto size = zipFile.getSize();
    // The path goes inside a quoted .incbin string, hence forward slashes and escaped quotes.
    const auto path = zipFile.getFullPathName().replace ("\\", "/").replace ("\"", "\\\"");

    juce::String assembler;
    // KESTRIN_SYMBOL adds the target's C symbol prefix (__USER_LABEL_PREFIX__), so the labels
    // match the extern "C" names declared in the list.
    assembler << "// Generated from " << zipFile.getFileName() << ": " << size << " bytes\n"
              << "#define KESTRIN_JOIN2(a, b) a##b\n"
              << "#define KESTRIN_JOIN(a, b) KESTRIN_JOIN2(a, b)\n"
              << "#define KESTRIN_SYMBOL(name) KESTRIN_JOIN(__USER_LABEL_PREFIX__, name)\n"
              << "#if defined(_WIN32)\n"
              << "    .section .rdata,\"dr\"\n"
              << "#else\n"
              << "    .section .rodata\n"
              << "#endif\n";

    juce::String list;
    list << "// Generated from " << zipFile.getFileName() << ": " << size << " bytes\n"
         << "#include \"payload/PayloadChunks.h\"\n\n";

    juce::String table;
    int index = 0;

    const auto chunkSize = (juce::int64) PayloadChunks::chunkSize;

    // E.g. a 10-byte archive with a chunk size of 4 gives chunks of 4, 4 and 2 bytes at offsets 0,
    // 4 and 8, named kestrinPayloadChunk0 to kestrinPayloadChunk2.
    for (juce::int64 offset = 0; offset < size; offset += chunkSize, ++index)
    {
        const auto length = juce::jmin (chunkSize, size - offset);
        const auto symbol = "kestrinPayloadChunk" + juce::String (index);

        assembler << "    .globl KESTRIN_SYMBOL(" << symbol << ")\n"
                  << "    .balign 16\n"
                  << "KESTRIN_SYMBOL(" << symbol << "):\n"
                  << "    .incbin \"" << path << "\", " << offset << ", " << length << "\n";

        // The array has no size in its declaration; its length is carried by the table entry.
        list << "extern \"C\" const unsigned char " << symbol << "[];\n";
        table << "        { " << symbol << ", " << length << " },\n";
    }

    // On ELF targets this section marks the object as not needing an executable stack; without it
    // a linker may assume one.
    assembler << "#if defined(__ELF__)\n"
              << "    .section .note.GNU-stack,\"\",%progbits\n"
              << "#endif\n";

    list << "\nPayloadChunks PayloadChunks::embedded()\n{\n"
         << "    return PayloadChunks ({\n"
         << table << "    });\n}\n";

    // The assembler source is written first. If it fails, the chunk list is left as it was and
    // error names the file that failed.
    return writeIfChanged (assemblerFile, assembler, error) && writeIfChanged (chunkListFile, list, error);
}
