// Compares the search for earlier copies with find(1) on one generated tree of 100,000 entries.
// Usage: kestrin_search_bench <scratch folder>   (needs a display for the search window)

#include "targets/FindPreviousCopies.h"
#include "targets/SearchFileThread.h"

#include "BenchApplication.h"

#include <iostream>

namespace
{
    constexpr int folders = 1000;
    constexpr int filesPerFolder = 99;
    const juce::String wanted = "Lumatrace.vst3";

    void generateTree (const juce::File& root)
    {
        if (root.getChildFile ("complete").existsAsFile())
            return;

        root.deleteRecursively();

        for (int f = 0; f < folders; ++f)
        {
            const auto folder = root.getChildFile ("group" + juce::String (f % 10)).getChildFile ("folder" + juce::String (f));
            folder.createDirectory();

            for (int i = 0; i < filesPerFolder; ++i)
                folder.getChildFile (f == folders / 2 && i == 0 ? wanted : "file" + juce::String (i) + ".bin").create();
        }

        root.getChildFile ("complete").create();
    }

    template <typename Fn>
    double bestOfThree (Fn&& fn)
    {
        double best = 1.0e12;

        for (int run = 0; run < 3; ++run)
        {
            const auto start = juce::Time::getMillisecondCounterHiRes();
            fn();
            best = juce::jmin (best, juce::Time::getMillisecondCounterHiRes() - start);
        }

        return best;
    }
}

int runBench (const juce::File& root)
{
    generateTree (root);
    int findMatches = 0;
    const auto findMs = bestOfThree ([&]
    {
        juce::ChildProcess find;
        find.start (juce::StringArray { "find", root.getFullPathName(), "-iname", wanted });
        findMatches = juce::StringArray::fromLines (find.readAllProcessOutput().trim()).size();
    });

    int workerMatches = 0;
    const auto workerMs = bestOfThree ([&]
    {
        juce::Array<juce::File> results;
        SearchFileThread search (root, results, juce::File::findFiles, true, wanted);
        search.run();
        workerMatches = results.size();
    });

    int callMatches = 0;
    const auto callMs = bestOfThree ([&]
    {
        juce::Array<juce::File> results;
        callMatches = findPreviousCopies (results, juce::File::findFiles, root, true, wanted);
    });

    std::cout << "entries: " << folders + folders * filesPerFolder << " (+ " << 10 << " group folders)\n"
              << "find -iname:            " << findMs << " ms, " << findMatches << " match\n"
              << "worker scan:            " << workerMs << " ms, " << workerMatches << " match\n"
              << "findPreviousCopies():   " << callMs << " ms, " << callMatches << " match (window polled every 100 ms)\n"
              << "ratio worker / find:    " << workerMs / findMs << "\n"
              << "ratio call / find:      " << callMs / findMs << "\n";

    return (findMatches == 1 && workerMatches == 1 && callMatches == 1) ? 0 : 1;
}

START_JUCE_APPLICATION (BenchApplication)
