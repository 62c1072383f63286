#pragma once

#include <juce_core/juce_core.h>

// A new copy of an install target (a plugin file, a bundle or a library folder) written beside the
// place it is meant for, under a hidden name that no plugin host takes for a plugin:
// "." + item name + "-" + random digits + ".kestrin-partial". The earlier copy is only touched once
// the new one is complete and checked, and a run that is killed leaves at worst such an item, which
// removeLeftovers clears the next time the same target is installed. Whatever was not committed is
// removed when the object goes.
class StagedItem
{
public:
    StagedItem (const juce::File& target, bool isFolder);
    ~StagedItem();

    // Where the new copy is to be written; a file is left for the writer to create.
    const juce::File& getLocation() const noexcept { return location; }

    // Creates the location as a hidden folder, for a bundle or a library.
    juce::Result createFolder();

    // Moves the new copy into the target's place; the empty string on success, otherwise what went
    // wrong. A file replaces the target. A folder takes the target's place when nothing is there;
    // otherwise (a library that keeps the user's own files) its entries are moved into the existing
    // folder one by one, replacing what they meet, and never through a link.
    juce::String commit();

    // Removes what interrupted runs left beside the target: staged items of the same name, and the
    // temporary files of the way earlier versions wrote a plugin file (".P_temp1a2b.dll").
    static void removeLeftovers (const juce::File& target);

    // Sets or clears the hidden mark that Windows keeps beside the name; elsewhere a leading dot
    // hides, and this does nothing.
    static void setHidden (const juce::File& file, bool hidden);

private:
    juce::File target;
    juce::File location;
    bool folder;
    bool committed = false;

    juce::String moveEntriesInto (const juce::File& from, const juce::File& into);

    JUCE_DECLARE_NON_COPYABLE (StagedItem)
};
