#include "ui/MainContentComponent.h"

juce::int64 MainContentComponent::megabytes (juce::int64 bytes)
{
    return (bytes + 999999) / 1000000;
}

juce::String MainContentComponent::formatMegabytes (juce::int64 mb)
{
    if (mb >= 1000)
        return juce::String ((double) mb / 1000.0, 2) + " GB";

    return juce::String (mb) + " MB";
}

juce::String MainContentComponent::joinLines (const juce::Array<juce::File>& files)
{
    juce::String text;

    for (auto& file : files)
        text << file.getFullPathName() << "\n";

    return text;
}
