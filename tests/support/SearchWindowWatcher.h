#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// Calls back once for every new search window, as soon as it is modal, so that a test can act on a
// search while it runs. The check runs every millisecond: a short search would end unseen otherwise.
class SearchWindowWatcher : private juce::Timer
{
public:
    explicit SearchWindowWatcher (std::function<void (juce::AlertWindow&)> callback);
    ~SearchWindowWatcher() override;

private:
    std::function<void (juce::AlertWindow&)> onWindow;
    juce::Component::SafePointer<juce::Component> last;

    void timerCallback() override;
};
