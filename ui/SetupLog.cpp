// MainContentComponent's setup log and system report, declared in ui/MainContentComponent.h.

#include "ui/MainContentComponent.h"

// Holding Ctrl and Alt while clicking replaces the log editor's contents with a diagnostic dump
// and shows the log window. The dump is the system report, then the command line, then setupLog.
// systemReport builds its text line by line from the host's time, OS, user, CPU and folder
// information, ending each line with the separator it is given. Because logEditor also receives
// showStatus lines, this click overwrites those accumulated status lines.
void MainContentComponent::mouseDown (const juce::MouseEvent& event)
{
    // A click without both modifiers is ignored, which leaves ordinary clicks free for other use.
    if (! (event.mods.isCtrlDown() && event.mods.isAltDown()))
        return;

    // The report gets "\r\n" as its line separator, while the command line and setup log are
    // joined with plain "\n".
    logEditor.setText (systemReport ("\r\n") + "\n" + "CommandLine:" + commandLine + "\n" + setupLog, false);
    // Moving the caret to the maximum int places it at the end of the text, so the editor scrolls
    // to the last line.
    logEditor.setCaretPosition (std::numeric_limits<int>::max());
    logWindow.setVisible (true);
}

juce::String MainContentComponent::systemReport (const juce::String& s)
{
    using Stats = juce::SystemStats;
    // These helpers turn a flag into "yes" or "no" and a special location into its full path,
    // keeping each report line to one expression.
    auto yesNo = [] (bool b) { return juce::String (b ? "yes" : "no"); };
    auto path = [] (juce::File::SpecialLocationType type) { return juce::File::getSpecialLocation (type).getFullPathName(); };

    juce::String r;
    // A bare s adds a blank line between groups, and the two literal "\r\n" pieces also break the
    // groups regardless of s. The up-time uses the high-resolution millisecond counter as a
    // RelativeTime, whose description is "0" when the counter reads zero.
    r << s
      << "Time and date:" << juce::Time::getCurrentTime().toString (true, true) << s
      << "System up-time:" << juce::RelativeTime::milliseconds ((juce::int64) juce::Time::getMillisecondCounterHiRes()).getDescription ("0") << s
      << "Compilation date:" << juce::Time::getCompilationDate().toString (true, false) << s
      << s
      << "Operating system:" << Stats::getOperatingSystemName() << s
      << "Host name:" << Stats::getComputerName() << s
      << "Device type:" << Stats::getDeviceDescription() << s
      << "User logon name:" << Stats::getLogonName() << s
      << "Full user name:" << Stats::getFullUserName() << s
      << "User region:" << Stats::getUserRegion() << s
      << "User language:" << Stats::getUserLanguage() << s
      << "Display language:" << Stats::getDisplayLanguage() << s
      << "\r\n"
      << "Number of logical CPUs:" << Stats::getNumCpus() << s
      << "Number of physical CPUs:" << Stats::getNumPhysicalCpus() << s
      << "Memory size:" << Stats::getMemorySizeInMegabytes() << " MB" << s
      << "CPU vendor:" << Stats::getCpuVendor() << s
      << "CPU model:" << Stats::getCpuModel() << s
      << "CPU speed:" << Stats::getCpuSpeedInMegahertz() << " MHz" << s
      << "CPU has MMX:" << yesNo (Stats::hasMMX()) << s
      << "CPU has SSE:" << yesNo (Stats::hasSSE()) << s
      << "CPU has SSE2:" << yesNo (Stats::hasSSE2()) << s
      << "CPU has SSE3:" << yesNo (Stats::hasSSE3()) << s
      << "CPU has SSSE3:" << yesNo (Stats::hasSSSE3()) << s
      << "CPU has SSE4.1:" << yesNo (Stats::hasSSE41()) << s
      << "CPU has SSE4.2:" << yesNo (Stats::hasSSE42()) << s
      << "CPU has 3DNOW:" << yesNo (Stats::has3DNow()) << s
      << "CPU has AVX:" << yesNo (Stats::hasAVX()) << s
      << "CPU has AVX2:" << yesNo (Stats::hasAVX2()) << s
      << "CPU has Neon:" << yesNo (Stats::hasNeon()) << s
      << "\r\n"
      << "Current working directory:" << juce::File::getCurrentWorkingDirectory().getFullPathName() << s
      << "Current application file:" << path (juce::File::currentApplicationFile) << s
      << "Current executable file:" << path (juce::File::currentExecutableFile) << s
      << "Invoked executable file:" << path (juce::File::invokedExecutableFile) << s
      << s
      << "User home folder:" << path (juce::File::userHomeDirectory) << s
      << "User desktop folder:" << path (juce::File::userDesktopDirectory) << s
      << "User documents folder:" << path (juce::File::userDocumentsDirectory) << s
      << "User application data folder:" << path (juce::File::userApplicationDataDirectory) << s
      << "User music folder:" << path (juce::File::userMusicDirectory) << s
      << "User movies folder:" << path (juce::File::userMoviesDirectory) << s
      << "User pictures folder:" << path (juce::File::userPicturesDirectory) << s
      << "Common application data folder:" << path (juce::File::commonApplicationDataDirectory) << s
      << "Common documents folder:" << path (juce::File::commonDocumentsDirectory) << s
      << "Local temp folder:" << path (juce::File::tempDirectory) << s
      << s;
    return r;
}
