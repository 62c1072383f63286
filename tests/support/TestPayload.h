#pragma once

#include <juce_core/juce_core.h>

// Builds payload archives in memory, entry by entry, in the order they are added.
class TestPayload
{
public:
    // A complete product: the metaData texts, a logo and one file per plugin target.
    static TestPayload product();

    TestPayload& file (const juce::String& name, const juce::String& content, bool deflated = true);
    TestPayload& folder (const juce::String& name);
    // A symbolic link entry, stored from a real link on disk the way the packer stores one.
    TestPayload& link (const juce::String& name, const juce::File& realLink);
    TestPayload& without (const juce::String& name);

    juce::MemoryBlock build() const;

    // The archive with the first occurrence of text (an entry stored without compression) overwritten
    // by as many 'X's: the entry's bytes no longer match its recorded checksum.
    static juce::MemoryBlock damaged (juce::MemoryBlock archive, const std::string& text);

private:
    struct Entry
    {
        juce::String name;
        juce::String content;
        bool deflated;
        juce::File realLink;
    };

    juce::Array<Entry> entries;
};
