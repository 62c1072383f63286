#include "app/KestrinApplication.h"

#include "app/MainWindow.h"
#include "ui/MainContentComponent.h"

KestrinApplication::KestrinApplication() = default;

KestrinApplication::~KestrinApplication()
{
    mainWindow = nullptr;
}

const juce::String KestrinApplication::getApplicationName()
{
    return KESTRIN_APPLICATION_NAME;
}

const juce::String KestrinApplication::getApplicationVersion()
{
    return KESTRIN_APPLICATION_VERSION;
}

void KestrinApplication::initialise (const juce::String& commandLine)
{
    juce::Desktop::getInstance().setDefaultLookAndFeel (&lookAndFeel);
    quitSignals = std::make_unique<QuitSignals> ([this] { systemRequestedQuit(); });
    mainWindow = std::make_unique<MainWindow> (getApplicationName(), commandLine, lookAndFeel);
}

void KestrinApplication::shutdown()
{
    // The window, and with it the main component, goes before the look and feel it is drawn with.
    quitRepeater.stop();
    quitSignals = nullptr;
    mainWindow = nullptr;
    juce::Desktop::getInstance().setDefaultLookAndFeel (nullptr);
}

HostEnvironment KestrinApplication::makeHost()
{
    return HostEnvironment::current();
}

void KestrinApplication::requestQuit()
{
    quitRepeater.quit();
}

void KestrinApplication::endProgram (int exitCode)
{
    setApplicationReturnValue (exitCode);
    requestQuit();
}

void KestrinApplication::systemRequestedQuit()
{
    // The wizard decides: a quit during a run waits until the run has ended.
    if (auto* content = mainWindow != nullptr ? dynamic_cast<MainContentComponent*> (mainWindow->getContentComponent()) : nullptr)
        content->requestQuit();
    else
        requestQuit();
}
