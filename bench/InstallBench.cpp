// Installs a generated payload of about 200 MB (plugin files and a content library of a few
// hundred files) and compares the runs with unzip(1) on the same archive and disk; plans a 20 MB
// and a 200 MB payload; reports the peak memory.
// Usage: kestrin_install_bench <scratch folder>   (needs a display for the message loop)

#include "BenchApplication.h"
#include "targets/PluginLocationInstaller.h"

#include <iostream>

namespace
{
    juce::MemoryBlock makePayload (int libraryFiles, int bytesPerFile)
    {
        juce::Random random (42);
        juce::ZipFile::Builder builder;
        const juce::Time time (2020, 0, 1, 0, 0, 0, 0, true);

        auto add = [&] (const juce::String& name, const juce::MemoryBlock& data)
        {
            builder.addEntry (new juce::MemoryInputStream (data, true), name.endsWithChar ('/') ? 0 : 6, name, time);
        };

        auto randomBytes = [&] (int size)
        {
            juce::MemoryBlock block ((size_t) size);
            random.fillBitsRandomly (block.getData(), block.getSize());
            return block;
        };

        auto text = [] (const char* s) { return juce::MemoryBlock (s, strlen (s)); };

        add ("metaData/productName.txt", text ("Lumatrace"));
        add ("metaData/productNameAdd.txt", text ("Standard"));
        add ("metaData/version.txt", text ("1.0"));
        add ("metaData/license.txt", text ("terms"));
        add ("metaData/logo.svg", text ("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1\" height=\"1\"/>"));

        for (auto name : { "VST 32bit/Lumatrace.dll", "VST 64bit/Lumatrace.dll", "VST3 32bit/Lumatrace.vst3", "VST3 64bit/Lumatrace.vst3" })
            add (name, randomBytes (bytesPerFile * 4));

        add ("AAX/Lumatrace.aaxplugin/", {});
        add ("AAX/Lumatrace.aaxplugin/Contents/", {});
        add ("AAX/Lumatrace.aaxplugin/Contents/x64/", {});
        add ("AAX/Lumatrace.aaxplugin/Contents/x64/Lumatrace.aaxplugin", randomBytes (bytesPerFile * 4));
        add ("ContentLibrary/", {});

        for (int i = 0; i < libraryFiles; ++i)
        {
            if (i % 50 == 0)
                add ("ContentLibrary/Bank" + juce::String (i / 50) + "/", {});

            add ("ContentLibrary/Bank" + juce::String (i / 50) + "/Preset" + juce::String (i) + ".qex3", randomBytes (bytesPerFile));
        }

        juce::MemoryOutputStream out;
        builder.writeToStream (out, nullptr);
        return out.getMemoryBlock();
    }

    juce::int64 peakMemoryKiB()
    {
        for (auto& line : juce::StringArray::fromLines (juce::File ("/proc/self/status").loadFileAsString()))
            if (line.startsWith ("VmHWM:"))
                return line.fromFirstOccurrenceOf (":", false, false).trim().getLargeIntValue();

        return -1;
    }

    struct Installer
    {
        Installer (const juce::MemoryBlock& archive, const juce::File& root)
        {
            auto host = HostEnvironment::belowRoot (root);
            host.quit = [] {};
            host.endProgram = [] (int) {};
            main = std::make_unique<MainContentComponent> ("", &lookAndFeel, host, PayloadChunks::referringTo (archive));

            for (auto* target : main->getTargets())
            {
                target->folderChooser.setCurrentFile (root.getChildFile (target->getKeySuffix()), false, juce::dontSendNotification);
                target->installToggle.setToggleState (true, juce::dontSendNotification);
            }
        }

        double planMs()
        {
            juce::Array<juce::File> a, b, c;
            const auto start = juce::Time::getMillisecondCounterHiRes();
            main->computeInstallPlan (a, b, c, true);
            return juce::Time::getMillisecondCounterHiRes() - start;
        }

        MyLookAndFeel lookAndFeel;
        std::unique_ptr<MainContentComponent> main;
    };

    double unzipMs (const juce::File& zip, const juce::File& into)
    {
        into.deleteRecursively();
        into.createDirectory();
        const auto start = juce::Time::getMillisecondCounterHiRes();
        juce::ChildProcess unzip;
        unzip.start (juce::StringArray { "unzip", "-o", "-q", zip.getFullPathName(), "-d", into.getFullPathName() });
        unzip.waitForProcessToFinish (600000);
        return juce::Time::getMillisecondCounterHiRes() - start;
    }
}

int runBench (const juce::File& scratch)
{
    scratch.deleteRecursively();
    scratch.createDirectory();

    // Planning costs nothing per payload byte: 20 MB and 200 MB plan alike.
    double plan20 = 0;
    {
        const auto small = makePayload (30, 600000);
        Installer installer (small, scratch.getChildFile ("plan20"));
        plan20 = installer.planMs();
    }

    const auto archive = makePayload (300, 600000);
    const auto zip = scratch.getChildFile ("payload.zip");
    zip.replaceWithData (archive.getData(), archive.getSize());

    // The best of three fresh runs each, so that other work on the machine counts less.
    double unzipTime = 1.0e12, runMs = 1.0e12, pumpMs = 0, plan200 = 0;
    int statusLines = 0;

    for (int round = 0; round < 3; ++round)
        unzipTime = juce::jmin (unzipTime, unzipMs (zip, scratch.getChildFile ("unzipped")));

    // From here on the peak counts the installer alone: the archive (standing in for the
    // executable's own copy) and what the installer holds, not the generator's buffers.
    juce::File ("/proc/self/clear_refs").replaceWithText ("5");

    for (int round = 0; round < 3; ++round)
    {
        const auto root = scratch.getChildFile ("installed" + juce::String (round));
        Installer installer (archive, root);
        plan200 = installer.planMs();

        const auto linesBefore = juce::StringArray::fromLines (installer.main->getLogText()).size();
        const auto start = juce::Time::getMillisecondCounterHiRes();

        for (auto* target : installer.main->getTargets())
            if (! target->installTarget())
                return 1;

        const auto elapsed = juce::Time::getMillisecondCounterHiRes() - start;
        statusLines = juce::StringArray::fromLines (installer.main->getLogText()).size() - linesBefore;
        pumpMs = 50.0 * statusLines;
        runMs = juce::jmin (runMs, elapsed);

        // A run that skipped something would look fast: the bytes on disk must be the payload's.
        juce::int64 written = 0, expected = 0;
        for (const auto& entry : juce::RangedDirectoryIterator (root, true, "*", juce::File::findFiles))
            if (! entry.getFile().isAChildOf (root.getChildFile ("ProgramData")))   // the settings file
                written += entry.getFileSize();
        for (int i = 0; i < installer.main->getEntryNames().size(); ++i)
            if (! installer.main->getEntryNames()[i].startsWith ("metaData/") && ! installer.main->getEntryNames()[i].endsWithChar ('/'))
                expected += (juce::int64) installer.main->measureEntriesWithPrefix (installer.main->getEntryNames()[i]);

        if (written != expected)
        {
            std::cout << "installed " << written << " bytes, the payload holds " << expected << "\n";
            return 1;
        }

        root.setReadOnly (false, true);
        root.deleteRecursively();
    }

    juce::int64 largest = 0;
    juce::ZipFile reader (zip);
    for (int i = 0; i < reader.getNumEntries(); ++i)
        largest = juce::jmax (largest, reader.getEntry (i)->uncompressedSize);

    const auto peakMiB = (double) peakMemoryKiB() / 1024.0;
    const auto payloadMiB = (double) archive.getSize() / 1048576.0;
    const auto boundMiB = 2 * payloadMiB + (double) largest / 1048576.0 + 40.0;

    std::cout << "payload:                 " << archive.getSize() << " bytes, " << reader.getNumEntries() << " entries\n"
              << "unzip -o:                " << unzipTime << " ms\n"
              << "install runs:            " << runMs << " ms, of which " << pumpMs << " ms in "
              << statusLines << " status pumps\n"
              << "runs without pumps:      " << runMs - pumpMs << " ms = " << (runMs - pumpMs) / unzipTime << " x unzip\n"
              << "plan 20 MB / 200 MB:     " << plan20 << " ms / " << plan200 << " ms (7 progress pumps each)\n"
              << "peak memory:             " << peakMiB << " MiB (bound 2 x payload + largest entry + 40 MiB = " << boundMiB << " MiB)\n";

    scratch.deleteRecursively();
    return 0;
}

START_JUCE_APPLICATION (BenchApplication)
