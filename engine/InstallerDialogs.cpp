/*
 * Shows the installer's modal message boxes. askRecovery turns the three-button box into a
 * Recovery value, retryUntilDone loops a failing step through that box until it succeeds or the
 * user gives up, and internalError shows a single informational box.
 */
#include "InstallerDialogs.h"

InstallerDialogs::Recovery InstallerDialogs::askRecovery (const juce::String& message)
{
    switch (juce::AlertWindow::showYesNoCancelBox (juce::MessageBoxIconType::QuestionIcon, "An error has occurred",
                                                   message, "Retry", "Ignore", "Cancel Installation", nullptr, nullptr))
    {
        // The box returns 1 for its first button and 2 for its second; default takes 0 and any
        // other value, so closing the box cancels.
        case 1:  return Recovery::retry;
        case 2:  return Recovery::ignore;
        default: return Recovery::cancel;
    }
}

InstallerDialogs::Outcome InstallerDialogs::retryUntilDone (const std::function<bool()>& step,
                                                            const std::function<juce::String()>& messageAfterFailure)
{
    // The step runs again on every Retry with no limit, and the message is only built once a
    // failure has happened.
    while (! step())
    {
        switch (askRecovery (messageAfterFailure()))
        {
            case Recovery::retry:  break;
            case Recovery::ignore: return Outcome::ignored;
            case Recovery::cancel: return Outcome::cancelled;
        }
    }

    return Outcome::done;
}

void InstallerDialogs::internalError (int number, const juce::String& detail)
{
    // detail is appended straight after the number, which is why callers start it with a newline.
    juce::AlertWindow::showMessageBox (juce::MessageBoxIconType::InfoIcon, "Internal Error",
                                       "Please contact support: Error Number: " + juce::String (number) + detail,
                                       "OK", nullptr);
}
