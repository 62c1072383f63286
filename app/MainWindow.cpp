#include "app/MainWindow.h"

#include "payload/HostEnvironment.h"
#include "payload/PayloadChunks.h"
#include "ui/MainContentComponent.h"

KestrinApplication::MainWindow::MainWindow (const juce::String& title, const juce::String& commandLine,
                                            MyLookAndFeel& appLookAndFeel)
    : DocumentWindow (title, juce::Colour (0xffd3d3d3), DocumentWindow::allButtons, false)
{
    setUsingNativeTitleBar (true);

    // All of the installer's start-up work happens here, before the window is on the desktop, so
    // the message boxes of failed start-up checks appear before it.
    auto* app = dynamic_cast<KestrinApplication*> (juce::JUCEApplicationBase::getInstance());
    auto host = app->makeHost();
    host.quit = [app] { app->requestQuit(); };
    host.endProgram = [app] (int exitCode) { app->endProgram (exitCode); };

    setContentOwned (new MainContentComponent (commandLine, &appLookAndFeel, host, PayloadChunks::embedded()), true);

    // The window goes onto the desktop only now: a system window made at once would stand empty on
    // the screen while a start-up check's message box waits for an answer.
    addToDesktop();
    centreWithSize (getWidth(), getHeight());
    setVisible (true);
    toFront (true);
}

void KestrinApplication::MainWindow::closeButtonPressed()
{
    juce::JUCEApplication::getInstance()->systemRequestedQuit();
}
