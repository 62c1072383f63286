// MainContentComponent::ProgressComponent, and the hub's progress and status operations that drive
// it; both declared in ui/MainContentComponent.h.

#include "ui/MainContentComponent.h"

// Draws the progress panel as a horizontal bar, with the percentage and the current status text
// centred over it. The hub's setProgress and showStatus store the fraction and the text in the
// panel and repaint it. Each of them then calls pumpEventLoop, which runs the message loop for up
// to 50 ms so the repaint appears before control returns to the caller.
void MainContentComponent::ProgressComponent::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();

    g.setColour (juce::Colour (0xffffffff));
    g.fillRect (0.0f, 0.0f, w, h);

    g.setColour (juce::Colour (0xffd3d3d3));
    // The bar width is w minus min(w, (1 - progress) * w): with w = 200 and progress 0.25 that is
    // 200 - 150 = 50, and any negative progress clamps to an empty bar.
    g.fillRect (0.0f, 0.0f, w - juce::jmin (w, (1.0f - progress) * w), h);

    g.setColour (juce::Colour (0xff000000));
    g.drawRect (0.0f, 0.0f, w, h, 1.0f);

    // Flooring means 0.999 shows as 99%, so 100% appears only at exactly 1.0.
    const auto percent = (int) std::floor (progress * 100.0f);
    g.drawFittedText (juce::String (percent) + "%\n\n" + statusText,
                      10, 10, juce::jmax (0, getWidth() - 20), juce::jmax (0, getHeight() - 20),
                      juce::Justification::centred, -1, 1.0f);
}

void MainContentComponent::setProgress (float fraction)
{
    // Once the fraction reaches 1.0 the panel hides, so finishing work means passing 1.0 or more.
    progressPanel.setVisible (fraction < 1.0f);
    progressPanel.progress = fraction;
    progressPanel.repaint();
    pumpEventLoop();
}

void MainContentComponent::showStatus (const juce::String& text)
{
    logEditor.setText (logEditor.getText() + text + "\n", false);
    logEditor.setCaretPosition (std::numeric_limits<int>::max());

    // Repeating the same status still logs a line, but it skips the repaint and the pump.
    if (text != progressPanel.statusText)
    {
        progressPanel.statusText = text;
        progressPanel.repaint();
        pumpEventLoop();
    }
}

void MainContentComponent::pumpEventLoop()
{
    const auto start = juce::Time::getMillisecondCounterHiRes();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    // The time spent pumping adds up across all calls.
    millisecondsInPumps += juce::Time::getMillisecondCounterHiRes() - start;
}
