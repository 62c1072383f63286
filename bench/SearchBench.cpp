// Compares the search for earlier copies with find(1): on one generated tree of 100,000 entries,
// warm and (where this machine lets the page cache be dropped) cold, the worker alone and the whole
// call with its window; and a search of an empty folder, which must cost no fixed wait.
// Usage: kestrin_search_bench <scratch folder>   (needs a display for the search window)
// Prints one line per measure: "row|<measure>|<kestrin>|<reference>|<ratio>|<goal>".

#include "targets/FindPreviousCopies.h"
#include "targets/SearchFileThread.h"

#include "BenchApplication.h"

#include <algorithm>
#include <iostream>
#include <vector>

namespace
{
    // With filesPerFolder this builds 1,000 folders of 99 files under 10 group folders: 99,000
    // files and 1,010 folders.
    constexpr int folders = 1000;
    constexpr int filesPerFolder = 99;
    const juce::String wanted = "Lumatrace.vst3";

    // The "complete" marker is created only after every file, so a tree left half-built by an
    // interrupted run lacks it and is wiped and rebuilt; a finished tree is reused.
    void generateTree (const juce::File& root)
    {
        if (root.getChildFile ("complete").existsAsFile())
            return;

        root.deleteRecursively();

        for (int f = 0; f < folders; ++f)
        {
            // Folder f goes under group f % 10, so folder 503 lands in group3/folder503.
            const auto folder = root.getChildFile ("group" + juce::String (f % 10)).getChildFile ("folder" + juce::String (f));
            folder.createDirectory();

            // Only folder 500's first file takes the wanted name, so every search of the tree must
            // report exactly one match.
            for (int i = 0; i < filesPerFolder; ++i)
                folder.getChildFile (f == folders / 2 && i == 0 ? wanted : "file" + juce::String (i) + ".bin").create();
        }

        root.getChildFile ("complete").create();
    }

    // Where this machine allows it (as root, outside most containers).
    bool dropCaches()
    {
        juce::ChildProcess drop;
        // True only if the shell starts, finishes within 60 seconds and exits with 0.
        return drop.start (juce::StringArray { "sh", "-c", "sync && echo 3 > /proc/sys/vm/drop_caches" })
               && drop.waitForProcessToFinish (60000) && drop.getExitCode() == 0;
    }

    double timed (const std::function<void()>& fn)
    {
        const auto start = juce::Time::getMillisecondCounterHiRes();
        fn();
        return juce::Time::getMillisecondCounterHiRes() - start;
    }

    int findMatches (const juce::File& root)
    {
        juce::ChildProcess find;
        // A case-insensitive name match; starting the process counts toward the reference's time.
        find.start (juce::StringArray { "find", root.getFullPathName(), "-iname", wanted });
        // One path per output line; trimming first keeps a trailing newline from counting as an
        // extra line.
        return juce::StringArray::fromLines (find.readAllProcessOutput().trim()).size();
    }

    int workerMatches (const juce::File& root)
    {
        juce::Array<juce::File> results;
        SearchFileThread search (root, results, juce::File::findFiles, true, wanted);
        // Calling run directly executes the search on this thread, so only the scan itself is
        // timed.
        search.run();
        return results.size();
    }

    int callMatches (const juce::File& root)
    {
        juce::Array<juce::File> results;
        return findPreviousCopies (results, juce::File::findFiles, root, true, wanted);
    }

    struct Series
    {
        std::vector<double> kestrin, reference;

        double best (const std::vector<double>& v) const { return *std::min_element (v.begin(), v.end()); }

        double median (std::vector<double> v) const
        {
            std::sort (v.begin(), v.end());
            // With an even count this takes the upper middle value: of 4 sorted times it returns
            // the third.
            return v[v.size() / 2];
        }

        double medianRatio() const
        {
            std::vector<double> ratios;

            for (size_t i = 0; i < kestrin.size(); ++i)
                ratios.push_back (kestrin[i] / reference[i]);

            // The median of per-round ratios, not the ratio of medians: rounds of 10/5, 12/6 and
            // 30/10 give 2, 2 and 3, so 2.
            return median (ratios);
        }
    };

    // Alternating rounds of find and the search, each timed; false when a match count is wrong.
    bool alternate (Series& series, int rounds, bool cold, const std::function<int()>& ours, const std::function<int()>& reference,
                    int expectedMatches)
    {
        for (int round = 0; round < rounds; ++round)
        {
            int found = -1;

            // Cold rounds drop the cache before each side, so neither profits from files the other
            // has just read.
            if (cold)
                dropCaches();

            // Within a round find runs first; each side's count is checked before the next runs,
            // and a wrong count ends the series at once.
            series.reference.push_back (timed ([&] { found = reference(); }));

            if (found != expectedMatches)
                return false;

            if (cold)
                dropCaches();

            series.kestrin.push_back (timed ([&] { found = ours(); }));

            if (found != expectedMatches)
                return false;
        }

        return true;
    }

    // A goal of 0 prints "-" in the goal column; otherwise the median ratio is judged against it,
    // so 1.4 against 1.5 is met.
    void printRow (const juce::String& measure, const Series& s, const juce::String& referenceName, double goal)
    {
        auto ms = [] (double v) { return juce::String (v, 1) + " ms"; };
        const auto ratio = s.medianRatio();

        std::cout << "row|" << measure
                  << "|" << ms (s.best (s.kestrin)) << " best, " << ms (s.median (s.kestrin)) << " median"
                  << "|" << referenceName << " " << ms (s.best (s.reference)) << " best, " << ms (s.median (s.reference)) << " median"
                  << "|" << juce::String (ratio, 2) << " x median"
                  << "|" << (goal > 0 ? "<= " + juce::String (goal, 1) + " x: " + (ratio <= goal ? "met" : "NOT met") : juce::String ("-"))
                  << "\n";
    }
}

int runBench (const juce::File& scratch, const juce::StringArray&)
{
    const auto tree = scratch.getChildFile ("tree");
    generateTree (tree);

    Series warm, cold, call, empty;
    // Probing whether caches can be dropped also drops them once, before the warm rounds.
    const auto canDropCaches = dropCaches();

    // The series run in order warm, call, cold; the || chain stops at the first wrong count, so
    // later series never run, and cold runs only where caches can be dropped.
    if (! alternate (warm, 7, false, [&] { return workerMatches (tree); }, [&] { return findMatches (tree); }, 1)
        || ! alternate (call, 7, false, [&] { return callMatches (tree); }, [&] { return findMatches (tree); }, 1)
        || (canDropCaches && ! alternate (cold, 3, true, [&] { return workerMatches (tree); }, [&] { return findMatches (tree); }, 1)))
    {
        std::cerr << "a search found the wrong number of copies\n";
        return 1;
    }

    const auto emptyFolder = scratch.getChildFile ("empty");
    emptyFolder.createDirectory();

    // An empty folder must yield 0 matches from both sides.
    if (! alternate (empty, 7, false, [&] { return callMatches (emptyFolder); }, [&] { return findMatches (emptyFolder); }, 0))
        return 1;

    printRow ("search, 100,000 entries, warm: worker", warm, "find -iname", 1.5);

    if (canDropCaches)
        printRow ("search, 100,000 entries, cold: worker", cold, "find -iname", 1.5);
    else
        std::cout << "row|search, cold|-|-|-|this machine does not let the page cache be dropped\n";

    printRow ("search, 100,000 entries, warm: whole call with its window", call, "find -iname", 0);
    printRow ("search of an empty folder: whole call with its window", empty, "find -iname", 0);
    return 0;
}

START_JUCE_APPLICATION (BenchApplication)
