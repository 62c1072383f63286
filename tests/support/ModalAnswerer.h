#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// Answers the message boxes that code under test shows, the way a person would: it waits for a
// modal AlertWindow, records its title and message, and clicks the button chosen for it. Search
// windows are left to finish.
class ModalAnswerer : private juce::Timer
{
public:
    struct Box
    {
        juce::String title;
        juce::String message;
        juce::StringArray buttons;
    };

    // Chooses the text of the button to click for a box; by default the first button.
    using Chooser = std::function<juce::String (const Box&)>;

    explicit ModalAnswerer (Chooser chooser = {});
    ~ModalAnswerer() override;

    const juce::Array<Box>& getBoxes() const noexcept { return boxes; }
    juce::StringArray getMessages() const;

private:
    Chooser choose;
    juce::Array<Box> boxes;
    juce::Component::SafePointer<juce::Component> lastAnswered;

    void timerCallback() override;
};
