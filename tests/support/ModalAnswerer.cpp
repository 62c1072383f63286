#include "support/ModalAnswerer.h"

#include <gtest/gtest.h>

ModalAnswerer::ModalAnswerer (Chooser chooser)
    : choose (std::move (chooser))
{
    startTimer (20);
}

ModalAnswerer::~ModalAnswerer()
{
    stopTimer();
}

juce::StringArray ModalAnswerer::getMessages() const
{
    juce::StringArray messages;

    for (auto& box : boxes)
        messages.add (box.message);

    return messages;
}

void ModalAnswerer::timerCallback()
{
    auto* alert = dynamic_cast<juce::AlertWindow*> (juce::ModalComponentManager::getInstance()->getModalComponent (0));

    if (alert == nullptr || alert == lastAnswered.getComponent())
        return;

    // A search window ends by itself when its search is done; a person waits for it.
    if (alert->getName().startsWith ("Search for previously installed"))
        return;

    Box box;
    box.title = alert->getName();
    // The window describes itself to accessibility clients as "<title>. <message>".
    box.message = alert->getDescription().fromFirstOccurrenceOf (box.title + ". ", false, false);

    for (auto* child : alert->getChildren())
        if (auto* button = dynamic_cast<juce::TextButton*> (child))
            box.buttons.add (button->getButtonText());

    boxes.add (box);
    lastAnswered = alert;

    auto answer = choose ? choose (box) : box.buttons[0];

    // A box the test did not expect would otherwise wait for ever.
    if (! box.buttons.contains (answer))
    {
        ADD_FAILURE() << "no button \"" << answer << "\" in the box \"" << box.title << "\": " << box.message;
        answer = box.buttons[0];
    }

    alert->triggerButtonClick (answer);
}
