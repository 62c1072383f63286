#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdlib>
#include <iostream>

// Put on top of a window's content, it reports the window's first painted frame: when it is painted
// (with everything beneath it, in the same frame) it prints the milliseconds since the launcher
// stamped KESTRIN_BENCH_LAUNCHED_AT (nanoseconds of the system clock) and ends the process.
class FirstPaintProbe : public juce::Component
{
public:
    explicit FirstPaintProbe (juce::Component& content)
    {
        setInterceptsMouseClicks (false, false);
        setBounds (content.getWidth() / 2, content.getHeight() / 2, 1, 1);
        content.addAndMakeVisible (this);
    }

    void paint (juce::Graphics&) override
    {
        const auto launched = juce::SystemStats::getEnvironmentVariable ("KESTRIN_BENCH_LAUNCHED_AT", "0").getLargeIntValue();
        const auto now = juce::Time::currentTimeMillis();
        std::cout << "first-paint-ms " << (double) now - (double) launched / 1.0e6 << std::endl;
        std::_Exit (0);
    }
};
