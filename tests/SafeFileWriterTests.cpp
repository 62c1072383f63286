/*
 * Checks that SafeFileWriter::write replaces a file's whole content and writes an empty block as
 * an existing zero-byte file. It also checks that the write returns false when the target is a
 * directory or its parent folder is absent, and that no extra file is left in the root.
 */
#include "engine/SafeFileWriter.h"
#include "support/TestHost.h"

#include <gtest/gtest.h>

TEST (SafeFileWriter, ReplacesWholeFilesAndKeepsEmptyOnes)
{
    TestHost host;
    const auto file = host.root.getChildFile ("plugin.dll");

    EXPECT_TRUE (SafeFileWriter::write (file, juce::MemoryBlock ("old bytes", 9)));
    // The shorter second write must leave nothing of the first: "new" written over "old bytes"
    // reads back as exactly "new", not "newbytes".
    EXPECT_TRUE (SafeFileWriter::write (file, juce::MemoryBlock ("new", 3)));
    EXPECT_EQ (file.loadFileAsString(), "new");

    EXPECT_TRUE (SafeFileWriter::write (file, juce::MemoryBlock()));
    EXPECT_TRUE (file.existsAsFile());
    EXPECT_EQ (file.getSize(), 0);

    // A folder in the file's place, or a missing folder, fails without touching anything.
    host.root.getChildFile ("folder.dll").createDirectory();
    EXPECT_FALSE (SafeFileWriter::write (host.root.getChildFile ("folder.dll"), juce::MemoryBlock ("x", 1)));
    // The failed write leaves the folder as a folder, so nothing was moved or deleted in its
    // place.
    EXPECT_TRUE (host.root.getChildFile ("folder.dll").isDirectory());
    EXPECT_FALSE (SafeFileWriter::write (host.root.getChildFile ("missing/plugin.dll"), juce::MemoryBlock ("x", 1)));

    EXPECT_EQ (host.root.findChildFiles (juce::File::findFiles, false, "*").size(), 1);   // no temporary left
}
