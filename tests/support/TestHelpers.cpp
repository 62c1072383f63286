/*
 * Provides helpers for installer tests: host adjusters that turn the test host into 32-bit or
 * 64-bit Windows, lookups of child buttons and the front modal window, and builders of files,
 * links, endless trees and a small tmpfs volume. File builders create parent folders first. The
 * read-only check and the mount commands use POSIX stat and a shell.
 */
#include "support/TestHelpers.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

juce::StringArray productTargets()
{
    return { "VST_32", "VST_64", "VST3_32", "VST3_64", "AAX_64" };
}

TestPayload productWithLibrary()
{
    return TestPayload::product().folder ("ContentLibrary/").file ("ContentLibrary/a.qex3", "preset");
}

void on32BitWindows (TestHost& host)
{
    host.environment.operatingSystem64Bit = false;
    host.environment.programFiles = host.root.getChildFile ("Program Files");
}

void withProgramFiles64 (TestHost& host)
{
    host.root.getChildFile ("Program Files").createDirectory();
}

juce::Button* buttonIn (juce::Component& parent, const juce::String& text)
{
    for (auto* child : parent.getChildren())
        if (auto* button = dynamic_cast<juce::Button*> (child); button != nullptr && button->getButtonText() == text)
            return button;

    return nullptr;
}

juce::AlertWindow* frontAlertWindow()
{
    // Index 0 is the topmost modal component. The result is also null when that component is not
    // an AlertWindow.
    return dynamic_cast<juce::AlertWindow*> (juce::ModalComponentManager::getInstance()->getModalComponent (0));
}

void pressCancel (juce::AlertWindow& window)
{
    // Clicks every visible text button, so a window is expected to show only its Cancel button.
    for (auto* child : window.getChildren())
        if (auto* button = dynamic_cast<juce::TextButton*> (child); button != nullptr && button->isVisible())
            button->triggerClick();
}

juce::StringArray titlesOf (const ModalAnswerer& answerer)
{
    juce::StringArray titles;

    for (auto& box : answerer.getBoxes())
        titles.add (box.title);

    return titles;
}

void makeEndlessTree (const juce::File& folder)
{
    folder.getChildFile ("Lumatrace.vst3").create();
    // Each link points back to folder itself, so loop1/loop2/loop1… resolves to the same folder at
    // every depth.
    folder.createSymbolicLink (folder.getChildFile ("loop1"), true);
    folder.createSymbolicLink (folder.getChildFile ("loop2"), true);
}

void writeBytes (const juce::File& file, int size)
{
    file.getParentDirectory().createDirectory();
    // Each "x" is written as one byte, so the file holds exactly size bytes.
    file.replaceWithText (juce::String::repeatedString ("x", size));
}

void makeLink (const juce::File& link, const juce::File& target)
{
    link.getParentDirectory().createDirectory();
    // ASSERT_TRUE in a void helper records the failure but returns only from this helper, not from
    // the calling test.
    ASSERT_TRUE (target.createSymbolicLink (link, true)) << link.getFullPathName();
}

bool isMarkedReadOnly (const juce::File& file)
{
    struct stat info;
    // 0222 covers the write bits of owner, group and others. A file whose stat fails counts as not
    // marked.
    return stat (file.getFullPathName().toRawUTF8(), &info) == 0 && (info.st_mode & 0222) == 0;
}

juce::StringArray hiddenEntriesOf (const juce::File& folder)
{
    juce::StringArray names;

    // The ".*" pattern matches names that begin with a dot, in this folder only.
    for (auto& f : folder.findChildFiles (juce::File::findFilesAndDirectories, false, ".*"))
        names.add (f.getFileName());

    return names;
}

bool mountSmallVolume (const juce::File& mountPoint)
{
    mountPoint.createDirectory();
    // stderr is discarded, and any nonzero exit status, such as a refused mount, yields false.
    return std::system (("mount -t tmpfs -o size=8m tmpfs '" + mountPoint.getFullPathName() + "' 2>/dev/null").toRawUTF8()) == 0;
}

void unmountVolume (const juce::File& mountPoint)
{
    // The exit status is ignored.
    std::system (("umount '" + mountPoint.getFullPathName() + "'").toRawUTF8());
}
