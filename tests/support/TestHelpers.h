#pragma once

#include "support/ModalAnswerer.h"
#include "support/TestHost.h"
#include "support/TestPayload.h"

// The key suffixes of the rows that TestPayload::product() gives, in the order the main component
// lists them.
juce::StringArray productTargets();

// The product with a content library of one preset.
TestPayload productWithLibrary();

// Host adjusters for the wizard: a 32-bit Windows, whose only program folder has no "(x86)", and a
// 64-bit Windows whose 64-bit program folder exists beside the "(x86)" one.
void on32BitWindows (TestHost& host);
void withProgramFiles64 (TestHost& host);

// The first button among parent's own children with that text, or null.
juce::Button* buttonIn (juce::Component& parent, const juce::String& text);

// The alert window in front of every other modal component, or null.
juce::AlertWindow* frontAlertWindow();

// Clicks the Cancel button of a search window, the one a person can see.
void pressCancel (juce::AlertWindow& window);

// The titles of the boxes answered so far, in order.
juce::StringArray titlesOf (const ModalAnswerer& answerer);

// Two links back to the folder make a tree without end; a VST3 file lies on every level, so a search
// there runs until it is cancelled.
void makeEndlessTree (const juce::File& folder);

// A file of size bytes, with its parent folders.
void writeBytes (const juce::File& file, int size);

// A symbolic link to target, with its parent folders.
void makeLink (const juce::File& link, const juce::File& target);

// The read-only mark itself: root may write whatever the mark says.
bool isMarkedReadOnly (const juce::File& file);

// The names of a folder's hidden files and folders, where a write that did not finish would be left.
juce::StringArray hiddenEntriesOf (const juce::File& folder);

// An 8 MB volume mounted on a new folder, for a shortage that only a real volume shows; false where
// this machine does not allow mounting.
bool mountSmallVolume (const juce::File& mountPoint);
void unmountVolume (const juce::File& mountPoint);
