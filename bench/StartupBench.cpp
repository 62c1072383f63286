// The installer exactly as it starts, with a probe that reports its first painted frame (the
// agreement page): see bench/run-all.sh, which launches it beside a minimal window.

#include "FirstPaintProbe.h"
#include "app/KestrinApplication.h"

class StartupBenchApplication : public KestrinApplication
{
public:
    void initialise (const juce::String& commandLine) override
    {
        KestrinApplication::initialise (commandLine);

        for (int i = 0; i < juce::Desktop::getInstance().getNumComponents(); ++i)
            if (auto* window = dynamic_cast<juce::DocumentWindow*> (juce::Desktop::getInstance().getComponent (i)))
                if (window->getName() == "Kestrin" && window->getContentComponent() != nullptr)
                    probe = std::make_unique<FirstPaintProbe> (*window->getContentComponent());
    }

private:
    std::unique_ptr<FirstPaintProbe> probe;
};

START_JUCE_APPLICATION (StartupBenchApplication)
