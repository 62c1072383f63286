#pragma once

#include <juce_core/juce_core.h>

// Searches below startFolder for entries of one kind (juce::File::findDirectories or
// juce::File::findFiles) whose names match the wildcards in patternText, separated by ";" or ",".
// Matches are appended to results as full paths; the return value is how many this call appended.
// The walk runs on a worker thread behind a modal window that appears only after a second and that
// the user can cancel (with a click; keys do not cancel it), keeping what was found until then.
// Linked folders are searched like real ones. Call it on the message thread.
int findPreviousCopies (juce::Array<juce::File>& results, int whatToFind, const juce::File& startFolder,
                        bool recursive, const juce::String& patternText);

// The files below an installed item (a bundle or a library folder) that match patternText, found
// the same way but never through a link: a link is listed as a file of its own. complete is false
// when the listing is not the whole truth (the user cancelled, or a folder could not be read), in
// which case nothing may be deleted on its strength.
struct InstalledFiles
{
    juce::Array<juce::File> files;
    bool complete = false;
};

InstalledFiles listInstalledFiles (const juce::File& item, const juce::String& patternText);
