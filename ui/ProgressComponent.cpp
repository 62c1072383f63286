#include "ui/MainContentComponent.h"

void MainContentComponent::ProgressComponent::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();

    g.setColour (juce::Colour (0xffffffff));
    g.fillRect (0.0f, 0.0f, w, h);

    g.setColour (juce::Colour (0xffd3d3d3));
    g.fillRect (0.0f, 0.0f, w - juce::jmin (w, (1.0f - progress) * w), h);

    g.setColour (juce::Colour (0xff000000));
    g.drawRect (0.0f, 0.0f, w, h, 1.0f);

    const auto percent = (int) std::floor (progress * 100.0f);
    g.drawFittedText (juce::String (percent) + "%\n\n" + statusText,
                      10, 10, juce::jmax (0, getWidth() - 20), juce::jmax (0, getHeight() - 20),
                      juce::Justification::centred, -1, 1.0f);
}
