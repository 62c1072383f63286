#include "HostEnvironment.h"

HostEnvironment HostEnvironment::current()
{
    HostEnvironment host;
    host.operatingSystem64Bit = juce::SystemStats::isOperatingSystem64Bit();

#if JUCE_WINDOWS && JUCE_64BIT
    // A 64-bit process is told the Program Files folder for 64-bit programs. Taking what WOW64 tells
    // the 32-bit exe instead makes both exes propose the same folders and remember the same ones.
    host.programFiles = juce::File::getSpecialLocation (juce::File::globalApplicationsDirectoryX86);
    host.standardProgramFiles64 = juce::File::getSpecialLocation (juce::File::globalApplicationsDirectory);
#else
    host.programFiles = juce::File::getSpecialLocation (juce::File::globalApplicationsDirectory);
#if JUCE_WINDOWS
    host.standardProgramFiles64 = juce::File ("C:\\Program Files");
#else
    host.standardProgramFiles64 = host.programFiles;
#endif
#endif

    host.logonName = juce::SystemStats::getLogonName();

    return host;
}

HostEnvironment HostEnvironment::belowRoot (const juce::File& root)
{
    HostEnvironment host;
    host.operatingSystem64Bit = true;
    host.programFiles = root.getChildFile ("Program Files (x86)");
    host.standardProgramFiles64 = root.getChildFile ("Program Files");
    host.logonName = juce::SystemStats::getLogonName();
    host.allUsersDataFolder = root.getChildFile ("ProgramData");
    return host;
}
