#pragma once

#include <juce_core/juce_core.h>

// Where a path really leads once every link (symbolic links, and on Windows junctions) on its way
// has been followed. The installer writes into folders that ordinary users can change, so before it
// writes below a folder it asks whether the place still lies inside the item it is building.
class RealLocation
{
public:
    // The resolved location of an existing file or folder; a null file when it cannot be resolved.
    static juce::File of (const juce::File& existing);

    // True when the existing folder really lies at or below the real location of root.
    static bool liesWithin (const juce::File& folder, const juce::File& root);

    // The same, with root's real location found beforehand (see of).
    static bool liesWithinResolved (const juce::File& folder, const juce::File& realRoot);
};
