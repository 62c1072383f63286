// Installs generated payloads the way a product's installer does and compares the runs with
// unzip(1) on the same archive and disk, in alternating rounds:
//   big files:  about 200 MB, plugin files and a library of a few hundred files;
//   many files: a content library of 8,000 small files.
// The time the runs spend inside the 50 ms status pumps is measured and left out. Also plans a
// 20 MB and a 200 MB payload, and reports the peak memory of a whole install of the big payload,
// in a process of its own that maps the archive from a file, as the executable carries it.
// Usage: kestrin_install_bench <scratch folder> [plan] [many] [big] [memory]   (all by default;
//        needs a display for the message loop)
// Prints one line per measure: "row|<measure>|<kestrin>|<reference>|<ratio>|<goal>".

#include "BenchApplication.h"
#include "payload/PayloadChunks.h"
#include "targets/PluginLocationInstaller.h"

#include <algorithm>
#include <iostream>

#include <zlib.h>

namespace
{
    // Each comparison runs this many alternating rounds; with five, the median is the third value
    // after sorting.
    constexpr int rounds = 5;

    // Builds a zip in memory laid out as a product payload: metaData texts, four plugin files and
    // an AAX bundle of pluginBytes each, and libraryFiles presets of bytesPerFile in banks of 50.
    // For (300, 600000, 2400000) that is 5 + 4 + 4 + 1 + 300 + 6 = 320 entries, with about 180 MB
    // of presets plus 12 MB of plugins.
    juce::MemoryBlock makePayload (int libraryFiles, int bytesPerFile, int pluginBytes)
    {
        // A fixed seed gives the same payload on every run, so the timings of separate runs
        // compare.
        juce::Random random (42);
        juce::ZipFile::Builder builder;
        const auto time = PayloadChunks::entryTime();

        auto add = [&] (const juce::String& name, const juce::MemoryBlock& data) {
            // Folder entries, whose names end in a slash, are stored without compression and files
            // at level 6; the stream keeps its own copy of the data.
            builder.addEntry (new juce::MemoryInputStream (data, true), name.endsWithChar ('/') ? 0 : 6, name, time);
        };

        // Random, as samples and compressed presets mostly are: deflate gains nothing.
        auto someBytes = [&] (int size) {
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
            add (name, someBytes (pluginBytes));

        add ("AAX/Lumatrace.aaxplugin/", {});
        add ("AAX/Lumatrace.aaxplugin/Contents/", {});
        add ("AAX/Lumatrace.aaxplugin/Contents/x64/", {});
        add ("AAX/Lumatrace.aaxplugin/Contents/x64/Lumatrace.aaxplugin", someBytes (pluginBytes));
        add ("ContentLibrary/", {});

        for (int i = 0; i < libraryFiles; ++i)
        {
            // A bank folder entry comes before every fiftieth preset: presets 0 to 49 go into
            // Bank0, 50 to 99 into Bank1.
            if (i % 50 == 0)
                add ("ContentLibrary/Bank" + juce::String (i / 50) + "/", {});

            add ("ContentLibrary/Bank" + juce::String (i / 50) + "/Preset" + juce::String (i) + ".qex3", someBytes (bytesPerFile));
        }

        juce::MemoryOutputStream out;
        builder.writeToStream (out, nullptr);
        return out.getMemoryBlock();
    }

    // Reads the VmHWM line of /proc/self/status, e.g. "VmHWM:   51200 kB", and returns its leading
    // number, 51200. Gives -1 when no such line is found.
    juce::int64 peakMemoryKiB()
    {
        for (auto& line : juce::StringArray::fromLines (juce::File ("/proc/self/status").loadFileAsString()))
            if (line.startsWith ("VmHWM:"))
                return line.fromFirstOccurrenceOf (":", false, false).trim().getLargeIntValue();

        return -1;
    }

    // Wraps a MainContentComponent working on a machine below root. Every target is ticked and
    // pointed at root plus its key suffix, without sending change notifications.
    struct Installer
    {
        Installer (const juce::MemoryBlock& archive, const juce::File& root)
        {
            auto host = HostEnvironment::belowRoot (root);
            // Quit and end requests from the component are ignored here.
            host.quit = [] {};
            host.endProgram = [] (int) {};
            main = std::make_unique<MainContentComponent> ("", &lookAndFeel, host, PayloadChunks::referringTo (archive));

            for (auto* target : main->getTargets())
            {
                target->folderChooser.setCurrentFile (root.getChildFile (target->getKeySuffix()), false, juce::dontSendNotification);
                target->installToggle.setToggleState (true, juce::dontSendNotification);
            }
        }

        // The plan's own time, without its progress pumps.
        double planMs()
        {
            juce::Array<juce::File> a, b, c;
            const auto pumpsBefore = main->getMillisecondsInPumps();
            const auto start = juce::Time::getMillisecondCounterHiRes();
            main->computeInstallPlan (a, b, c, true);
            // The pump time counted during the call is taken out of the elapsed time.
            return juce::Time::getMillisecondCounterHiRes() - start - (main->getMillisecondsInPumps() - pumpsBefore);
        }

        // Every target's install run, without the time inside the status pumps; a negative value
        // when a run failed.
        double installMs()
        {
            const auto pumpsBefore = main->getMillisecondsInPumps();
            const auto start = juce::Time::getMillisecondCounterHiRes();

            // Stops at the first target that fails; compareWithUnzip treats the negative result as
            // a failed comparison.
            for (auto* target : main->getTargets())
                if (! target->installTarget())
                    return -1.0;

            return juce::Time::getMillisecondCounterHiRes() - start - (main->getMillisecondsInPumps() - pumpsBefore);
        }

        MyLookAndFeel lookAndFeel;
        std::unique_ptr<MainContentComponent> main;
    };

    // Times an external unzip into a freshly emptied folder, process start included. -o overwrites
    // without asking and -q keeps it quiet; the wait gives up after ten minutes.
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

    // Every file below folder (but those below the excluded one) as "size crc", sorted.
    juce::StringArray contentOf (const juce::File& folder, const juce::File& excluded)
    {
        // Each line holds only size and checksum, not the path, so files match wherever each tree
        // puts them. The sort makes the order of traversal irrelevant.
        juce::StringArray files;

        for (const auto& entry : juce::RangedDirectoryIterator (folder, true, "*", juce::File::findFiles))
        {
            if (entry.getFile().isAChildOf (excluded))
                continue;

            juce::MemoryBlock data;
            entry.getFile().loadFileAsData (data);
            // crc32 with a null buffer returns zlib's starting value; the whole file is then
            // checksummed in one call.
            const auto crc = crc32 (crc32 (0L, Z_NULL, 0), static_cast<const Bytef*> (data.getData()), (uInt) data.getSize());
            files.add (juce::String ((juce::int64) data.getSize()) + " " + juce::String::toHexString ((juce::int64) crc));
        }

        files.sort (false);
        return files;
    }

    // A run that skipped or garbled something would look fast: every file on disk must be one of
    // the payload's, byte for byte.
    bool installedEverything (const juce::File& root, const juce::File& unzipped)
    {
        // The settings file, and the metaData texts that are never installed, are left out.
        const auto same = contentOf (root, root.getChildFile ("ProgramData")) == contentOf (unzipped, unzipped.getChildFile ("metaData"));

        if (! same)
            std::cerr << "the installed files are not the payload's\n";

        return same;
    }

    void removeAll (const juce::File& folder)
    {
        // Read-only flags are cleared through the whole tree first, so they do not stop the
        // delete.
        folder.setReadOnly (false, true);
        folder.deleteRecursively();
    }

    struct Timing
    {
        std::vector<double> kestrin, reference;

        // Takes a copy so the caller's order is kept; for an even count it picks the upper of the
        // two middle values.
        static double median (std::vector<double> v)
        {
            std::sort (v.begin(), v.end());
            return v[v.size() / 2];
        }

        // Pairs each install run with the unzip run of the same round.
        std::vector<double> ratios() const
        {
            std::vector<double> r;

            for (size_t i = 0; i < kestrin.size(); ++i)
                r.push_back (kestrin[i] / reference[i]);

            return r;
        }
    };

    // Alternating rounds of unzip and the install runs on the same archive.
    bool compareWithUnzip (const juce::MemoryBlock& archive, const juce::File& scratch, Timing& timing)
    {
        const auto zip = scratch.getChildFile ("payload.zip");
        zip.replaceWithData (archive.getData(), archive.getSize());
        const auto unzipped = scratch.getChildFile ("unzipped");

        for (int round = 0; round < rounds; ++round)
        {
            // Unzip runs first in each round, and its output is also the reference tree the
            // install is checked against.
            timing.reference.push_back (unzipMs (zip, unzipped));

            const auto root = scratch.getChildFile ("installed");
            removeAll (root);
            // A fresh installer on an emptied root each round, so nothing carries over between
            // rounds.
            Installer installer (archive, root);
            const auto ms = installer.installMs();

            // A failed or incomplete run ends the comparison before its time is recorded.
            if (ms < 0 || ! installedEverything (root, unzipped))
                return false;

            timing.kestrin.push_back (ms);
            removeAll (root);
        }

        removeAll (unzipped);
        zip.deleteFile();
        return true;
    }

    void printRow (const juce::String& measure, const juce::String& kestrin, const juce::String& reference,
                   const juce::String& ratio, const juce::String& goal)
    {
        std::cout << "row|" << measure << "|" << kestrin << "|" << reference << "|" << ratio << "|" << goal << "\n";
    }

    // Two decimals below 10 ms and none above: 3.456 becomes "3.46 ms", 123.4 becomes "123 ms".
    juce::String ms (double value) { return juce::String (value, value < 10.0 ? 2 : 0) + " ms"; }

    void printInstallRow (const juce::String& measure, const Timing& t, double goal)
    {
        const auto ratios = t.ratios();
        const auto best = *std::min_element (ratios.begin(), ratios.end());
        // The goal is judged on the median ratio; the best ratio is only shown.
        const auto median = Timing::median (ratios);

        printRow (measure, ms (*std::min_element (t.kestrin.begin(), t.kestrin.end())) + " best, " + ms (Timing::median (t.kestrin)) + " median",
                  "unzip -o " + ms (*std::min_element (t.reference.begin(), t.reference.end())) + " best, " + ms (Timing::median (t.reference)) + " median",
                  juce::String (best, 2) + " x best, " + juce::String (median, 2) + " x median",
                  "<= " + juce::String (goal, 1) + " x: " + (median <= goal ? "met" : "NOT met"));
    }
}

// In a process of its own: installs the archive in zipFile, mapped into memory as the executable's
// image is, below root, and prints the peak resident memory.
static int installAndReportPeak (const juce::File& zipFile, const juce::File& root)
{
    // The archive is mapped read-only rather than loaded. The mapping must outlive the component,
    // which reads it through the chunk.
    juce::MemoryMappedFile image (zipFile, juce::MemoryMappedFile::readOnly);

    if (image.getData() == nullptr)
        return 1;

    auto host = HostEnvironment::belowRoot (root);
    host.quit = [] {};
    host.endProgram = [] (int) {};
    MyLookAndFeel lookAndFeel;

    {
        const PayloadChunks::Chunk whole { image.getData(), image.getSize() };
        // The inner scope destroys the component before the peak is read; VmHWM is a high-water
        // mark, so the install's peak remains.
        MainContentComponent main ("", &lookAndFeel, host, PayloadChunks ({ whole }));

        for (auto* target : main.getTargets())
        {
            target->folderChooser.setCurrentFile (root.getChildFile (target->getKeySuffix()), false, juce::dontSendNotification);
            target->installToggle.setToggleState (true, juce::dontSendNotification);

            if (! target->installTarget())
                return 1;
        }
    }

    std::cout << "peak-kib " << peakMemoryKiB() << std::endl;
    return 0;
}

int runBench (const juce::File& scratch, const juce::StringArray& options)
{
    // Child mode: the parent starts this executable with the memory-root folder as scratch and
    // "--install-zip <zip>" as options.
    if (options[0] == "--install-zip")
        return installAndReportPeak (juce::File (options[1]), scratch);

    // With no options, every measure is selected.
    auto wanted = [&options] (const char* part) { return options.isEmpty() || options.contains (part); };

    // Whatever an earlier run left in scratch is removed first.
    removeAll (scratch);
    scratch.createDirectory();

    if (wanted ("big") || wanted ("memory"))
    {
        // One archive of about 192 MB serves both the big comparison and the memory measure.
        const auto archive = makePayload (300, 600000, 2400000);
        const auto megabytes = juce::String ((double) archive.getSize() / 1.0e6, 0);

        if (wanted ("big"))
        {
            Timing big;

            if (! compareWithUnzip (archive, scratch, big))
                return 1;

            printInstallRow ("install, " + megabytes + " MB payload, 320 entries", big, 1.1);
        }

        if (wanted ("memory"))
        {
            // The largest uncompressed entry enters the memory bound below.
            juce::int64 largest = 0;
            {
                juce::MemoryInputStream in (archive, false);
                juce::ZipFile reader (in);

                for (int i = 0; i < reader.getNumEntries(); ++i)
                    largest = juce::jmax (largest, reader.getEntry (i)->uncompressedSize);
            }

            const auto zip = scratch.getChildFile ("memory.zip");
            zip.replaceWithData (archive.getData(), archive.getSize());

            juce::ChildProcess child;
            // Runs this executable again, so the measured peak covers only the install and not the
            // benchmarks that ran before it.
            child.start (juce::StringArray { juce::File::getSpecialLocation (juce::File::currentExecutableFile).getFullPathName(),
                                             scratch.getChildFile ("memory-root").getFullPathName(), "--install-zip", zip.getFullPathName() });
            const auto output = child.readAllProcessOutput();
            // Without a "peak-kib" line, for instance when the child returned early, the parsed
            // value is 0, which the check below reports as a failure.
            const auto peakMiB = (double) output.fromFirstOccurrenceOf ("peak-kib ", false, false).getLargeIntValue() / 1024.0;

            if (peakMiB <= 0)
            {
                std::cerr << "the install in a process of its own failed: " << output << "\n";
                return 1;
            }

            const auto payloadMiB = (double) archive.getSize() / 1048576.0;
            // For an archive of about 192,000,000 bytes with 2,400,000-byte entries, the bound is
            // about 183.1 + 2.3 + 40 = 225 MiB.
            const auto boundMiB = payloadMiB + (double) largest / 1048576.0 + 40.0;
            printRow ("peak memory, whole install of a " + megabytes + " MB payload", juce::String (peakMiB, 0) + " MiB",
                      "payload " + juce::String (payloadMiB, 0) + " MiB + largest entry " + juce::String ((double) largest / 1048576.0, 1) + " MiB + 40 MiB",
                      juce::String (peakMiB / payloadMiB, 2) + " x payload",
                      "<= " + juce::String (boundMiB, 0) + " MiB: " + (peakMiB <= boundMiB ? "met" : "NOT met"));
            removeAll (scratch.getChildFile ("memory-root"));
            zip.deleteFile();
        }
    }

    if (wanted ("many"))
    {
        Timing many;
        // 8,000 presets of 1,200 bytes in 160 banks, about 9.6 MB, so the cost per file outweighs
        // the cost per byte.
        const auto archive = makePayload (8000, 1200, 60000);

        if (! compareWithUnzip (archive, scratch, many))
            return 1;

        printInstallRow ("install, content library of 8,000 small files", many, 1.5);
    }

    if (wanted ("plan"))
    {
        // Planning costs nothing per payload byte: 20 MB and 200 MB plan alike.
        double plan20 = 0, plan200 = 0;
        {
            // 30 presets plus five plugin files of 600,000 bytes each, 18 + 3 = 21 MB, against
            // about 192 MB for the large payload.
            const auto small = makePayload (30, 600000, 600000);
            Installer installer (small, scratch.getChildFile ("plan20"));
            plan20 = installer.planMs();
        }
        {
            const auto large = makePayload (300, 600000, 2400000);
            Installer installer (large, scratch.getChildFile ("plan200"));
            plan200 = installer.planMs();
        }

        // The divisor is held at 0.001 or more, so a zero time for the small payload cannot divide
        // by zero. The goal checks only that the large plan stays under 10 ms.
        printRow ("plan, 20 MB / 200 MB payload (without pumps)", ms (plan20) + " / " + ms (plan200), "-",
                  juce::String (plan200 / juce::jmax (plan20, 0.001), 2) + " x",
                  juce::String ("does not grow with the payload: ") + (plan200 < 10.0 ? "met" : "NOT met"));
    }

    // Reached only on success; the early failure returns leave scratch as it is.
    removeAll (scratch);
    return 0;
}

// Runs as an application, so the installer's message boxes and pumps have an event loop.
START_JUCE_APPLICATION (BenchApplication)
