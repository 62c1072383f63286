#pragma once

#include <juce_core/juce_core.h>

// Searches below startFolder for entries of one kind (juce::File::findDirectories or
// juce::File::findFiles) whose names match the wildcards in patternText, separated by ";" or ",".
// Matches are appended to results as full paths; the return value is how many this call appended.
// The walk runs on a worker thread behind a modal window that appears only after a second and that
// the user can cancel, keeping what was found until then. Call it on the message thread.
int findPreviousCopies (juce::Array<juce::File>& results, int whatToFind, const juce::File& startFolder,
                        bool recursive, const juce::String& patternText);
