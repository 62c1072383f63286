#include "HostEnvironment.h"


HostEnvironment HostEnvironment::current()
{
    HostEnvironment host;
   #if KESTRIN_WOW64_VIEW
    // What WOW64 hands a 32-bit process: the Program Files folder for 32-bit programs, on a
    // 64-bit system. ProgramFiles(x86) is the variable Windows sets to that folder.
    host.operatingSystem64Bit = true;
    host.programFiles = juce::File (juce::SystemStats::getEnvironmentVariable ("ProgramFiles(x86)", {}));
   #else
    host.operatingSystem64Bit = juce::SystemStats::isOperatingSystem64Bit();
    host.programFiles = juce::File::getSpecialLocation (juce::File::globalApplicationsDirectory);
   #endif

   #if JUCE_WINDOWS
    host.standardProgramFiles64 = juce::File ("C:\\Program Files");
   #else
    host.standardProgramFiles64 = host.programFiles;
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
