// kestrin_pack's entry point: reads the arguments and runs PayloadPacker.

#include "PayloadPacker.h"

#include <iostream>

// kestrin_pack [--no-check] <product folder> <archive.zip> <chunks.S> <chunks.cpp>
int main (int argc, char** argv)
{
    juce::StringArray args;

    for (int i = 1; i < argc; ++i)
        args.add (juce::CharPointer_UTF8 (argv[i]));

    // The flag may stand anywhere among the arguments; removing it leaves the four paths at fixed
    // positions.
    const bool check = ! args.contains ("--no-check");
    args.removeString ("--no-check");

    // Exactly four paths must remain: the product folder, then the archive, assembler source and
    // chunk list to write.
    if (args.size() != 4)
    {
        std::cerr << "usage: kestrin_pack [--no-check] <product folder> <archive.zip> <chunks.S> <chunks.cpp>\n";
        return 64;
    }

    const juce::File folder (args[0]);
    PayloadPacker packer (folder);

    if (check)
    {
        // The check runs before any output is written, so a rejected folder leaves the outputs of
        // an earlier build untouched.
        const auto problems = packer.findProblems();

        if (! problems.isEmpty())
        {
            std::cerr << "kestrin: the product folder " << folder.getFullPathName()
                      << " cannot make a working installer:\n";

            for (auto& problem : problems)
                std::cerr << "  - " << problem << "\n";

            std::cerr << "Fix the folder, or pass NO_PAYLOAD_CHECK to kestrin_add_installer() to build it anyway.\n";
            return 1;
        }
    }

    juce::String error;

    // The || stops at the first failure, so the embedding sources are only written from an archive
    // that was just written; each call fills in error itself.
    if (! packer.writeArchive (juce::File (args[1]), error)
        || ! PayloadPacker::writeEmbeddingSources (juce::File (args[1]), juce::File (args[2]), juce::File (args[3]), error))
    {
        std::cerr << "kestrin: " << error << "\n";
        return 1;
    }

    return 0;
}
