#pragma once

#include "app/MyLookAndFeel.h"
#include "app/QuitRepeater.h"
#include "app/QuitSignals.h"
#include "app/WineRepaintPump.h"
#include "payload/HostEnvironment.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class KestrinApplication : public juce::JUCEApplication
{
public:
    KestrinApplication();
    ~KestrinApplication() override;

    const juce::String getApplicationName() override;
    const juce::String getApplicationVersion() override;
    void initialise (const juce::String& commandLine) override;
    void shutdown() override;
    void systemRequestedQuit() override;

    bool moreThanOneInstanceAllowed() override { return true; }
    void anotherInstanceStarted (const juce::String&) override {}

    // Quits once the event loop has seen the request, optionally with an exit code.
    void requestQuit();
    void endProgram (int exitCode);

    // The machine the installer works on; installers built for tests put it below a folder.
    virtual HostEnvironment makeHost();

    class MainWindow;

private:
    MyLookAndFeel lookAndFeel;
    std::unique_ptr<MainWindow> mainWindow;
    QuitRepeater quitRepeater;
    // Under Wine the window would otherwise keep showing its first frame.
    WineRepaintPump wineRepaintPump;
    std::unique_ptr<QuitSignals> quitSignals;
};
