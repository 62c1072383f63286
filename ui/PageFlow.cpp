// MainContentComponent's page flow and commands, declared in ui/MainContentComponent.h: what
// "I Agree", "Install Now!", "Uninstall" and "Cancel" do, and how a quit is let through.

#include "targets/PluginLocationInstaller.h"

juce::int64 MainContentComponent::megabytes (juce::int64 bytes)
{
    // Adding 999,999 before the truncating division rounds up: 1 byte gives 1, 1,000,000 gives 1
    // and 1,000,001 gives 2.
    return (bytes + 999999) / 1000000;
}

juce::String MainContentComponent::formatMegabytes (juce::int64 mb)
{
    // For example, 1500 gives "1.50 GB" with two decimals and 999 gives "999 MB"; negative counts
    // always take the MB form.
    if (mb >= 1000)
        return juce::String ((double) mb / 1000.0, 2) + " GB";

    return juce::String (mb) + " MB";
}

juce::String MainContentComponent::joinLines (const juce::Array<juce::File>& files)
{
    juce::String text;

    for (auto& file : files)
        text << file.getFullPathName() << "\n";

    return text;
}

void MainContentComponent::handleCommandMessage (int)
{
    // A second "I Agree" (a double click queued before the page went) prepares nothing again.
    if (preparationStarted || programEnding)
        return;

    // This is set before any work, so a second command that arrives while prepare pumps the event
    // loop returns at once.
    preparationStarted = true;
    // busy stays true until this function returns, so clicks during preparation start nothing; the
    // setter then restores the previous value.
    const juce::ScopedValueSetter<bool> working (busy, true);

    for (int i = 0; i < targets.size(); ++i)
    {
        // Progress is the share of rows already prepared; with 4 rows it reads 0, 0.25, 0.5, 0.75
        // and then 1.
        setProgress ((float) i / (float) targets.size());
        targets[i]->prepare();

        // A quit asked for meanwhile stops after this row: no further search window opens.
        if (programEnding)
        {
            setProgress (1.0f);
            return;
        }
    }

    setProgress (1.0f);

    // setProgress pumps the event loop, so a quit can still arrive after the last row's check.
    if (! programEnding)
        afterPreparation();

    // If a quit was held back for finished work, this lets it through now.
    finishWork();
}

void MainContentComponent::afterPreparation()
{
    juce::Array<juce::File> directories, files, existing;
    // No measuring here; only the list of files already present matters.
    computeInstallPlan (directories, files, existing, false);

    uninstallButton.setVisible (true);
    uninstallButton.setEnabled (! existing.isEmpty());
}

void MainContentComponent::buttonClicked (juce::Button* button)
{
    // Cancel is handled even while busy, so a quit can be asked for during long work.
    if (button == &cancelButton)
        requestQuit();
    else if (busy || programEnding)
        return;   // a click delivered while work pumps the event loop, or queued before a quit, starts nothing
    else if (button == &installButton)
        installClicked();
    else if (button == &uninstallButton)
        uninstallClicked();
}

void MainContentComponent::requestQuit()
{
    // While a run changes files, the quit only sets quitAfterWork; the click handler that started
    // the run calls finishWork once the run is over, and that performs the quit.
    if (filesInProgress)
    {
        quitAfterWork = true;
        return;
    }

    // From here on, no command, click or plan starts new work.
    programEnding = true;
    host.quit();
}

void MainContentComponent::endProgram (int exitCode)
{
    programEnding = true;
    // Unlike requestQuit, this is never held back by a run.
    host.endProgram (exitCode);
}

void MainContentComponent::finishWork()
{
    // quitAfterWork comes either from a quit held back during a run or from a finished install or
    // uninstall. The programEnding test stops a second host.quit.
    if (quitAfterWork && ! programEnding)
    {
        programEnding = true;
        host.quit();
    }
}

void MainContentComponent::installClicked()
{
    {
        // The enclosing block releases busy before finishWork runs.
        const juce::ScopedValueSetter<bool> working (busy, true);

        juce::Array<juce::File> directories, files, existing;
        const auto driveSpace = computeInstallPlan (directories, files, existing, true);

        juce::String lists;
        // An empty list leaves out its heading as well.
        const std::pair<const char*, const juce::Array<juce::File>*> sections[] = {
            { "The following directories will be created:\n", &directories },
            { "The following files will be created:\n",       &files       },
            { "The following files will be replaced:\n",      &existing    },
        };

        for (auto& [heading, list] : sections)
            if (! list->isEmpty())
                lists << heading << joinLines (*list) << "\n";

        juce::String space;
        bool shortage = false;

        for (auto& [volume, figures] : driveSpace)
        {
            // Both figures are in rounded-up megabytes: 1,000,001 bytes required (2 MB) against
            // 1,500,000 available (2 MB) is not a shortage.
            const auto required = megabytes (figures.required);
            const auto available = megabytes (figures.available);

            // A negative requirement means space is freed; it is reported and never counts as a
            // shortage.
            if (required < 0)
            {
                space << "Freed hard disk space on '" << volume << "': " << formatMegabytes (required) << "\n";
                continue;
            }

            if (required > available)
            {
                space << "Warning!:";
                // A single short volume replaces the confirmation with the space report, and
                // nothing is installed.
                shortage = true;
            }

            space << "Required additional space on '" << volume << "': " << formatMegabytes (required)
                  << "   Free space on disk: " << formatMegabytes (available) << "\n";
        }

        if (programEnding)
        {
            // The user asked to quit while the plan was made: nothing has been touched yet.
        }
        else if (shortage)
        {
            juce::AlertWindow::showMessageBox (juce::MessageBoxIconType::InfoIcon, "Not Enough Space!",
                                               space + "\n" + lists, "OK", nullptr);
        }
        else if (juce::AlertWindow::showOkCancelBox (juce::MessageBoxIconType::QuestionIcon,
                                                     "Please confirm the installation settings:",
                                                     lists + "\n" + space + "\n", "Install Now!", "Cancel", nullptr, nullptr)
                 && ! programEnding)
        {
            // This is reached only when the box was confirmed and no quit arrived while it waited,
            // since the box pumps the event loop.
            const auto completed = runTargets (true);
            juce::AlertWindow::showMessageBox (juce::MessageBoxIconType::InfoIcon,
                                               completed ? "Installation has finished!" : "Installation canceled!",
                                               {}, "OK", nullptr);
            // After any run, finished or cancelled, finishWork quits the program.
            quitAfterWork = true;
        }
    }

    finishWork();
}

void MainContentComponent::uninstallClicked()
{
    {
        const juce::ScopedValueSetter<bool> working (busy, true);

        juce::Array<juce::File> directories, files, existing;
        computeInstallPlan (directories, files, existing, false);

        // With nothing present, the box shows an empty message but still offers to uninstall.
        const auto message = existing.isEmpty() ? juce::String()
                                                : "The following files will be removed:\n" + joinLines (existing) + "\n";

        // programEnding is tested both before the box opens and after it closes, because a quit
        // can arrive while the box waits.
        if (! programEnding
            && juce::AlertWindow::showOkCancelBox (juce::MessageBoxIconType::QuestionIcon, "Uninstalling: ", message,
                                                   "Uninstall Now!", "Cancel", nullptr, nullptr)
            && ! programEnding)
        {
            const auto completed = runTargets (false);
            juce::AlertWindow::showMessageBox (juce::MessageBoxIconType::InfoIcon,
                                               completed ? "Uninstallation has finished!" : "Uninstallation canceled!",
                                               {}, "OK", nullptr);
            quitAfterWork = true;
        }
    }

    finishWork();
}

bool MainContentComponent::runTargets (bool install)
{
    // While this is true, requestQuit only sets quitAfterWork. The setter restores the old value
    // when the run returns, before the caller's finishWork.
    const juce::ScopedValueSetter<bool> changingFiles (filesInProgress, true);

    const auto completed = forEachUsableTarget ([this, install] (PluginLocationInstaller& target) {
        // A target that returns false stops the visit: no later target runs, and completed is
        // false.
        if (! (install ? target.installTarget() : target.uninstallTarget()))
            return false;

        // Blanks the status line, and logs an empty line, after each finished target.
        showStatus ({});
        return true;
    });

    if (completed)
    {
        // After a complete run both buttons are disabled, so the same run cannot be started again.
        installButton.setEnabled (false);
        uninstallButton.setEnabled (false);
    }

    return completed;
}
