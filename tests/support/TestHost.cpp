/*
 * Builds a fake host below a fresh temporary folder, which the destructor deletes with everything
 * in it, and whose quit callbacks only count requests and record exit codes.
 */
#include "support/TestHost.h"

TestHost::TestHost()
    : root (juce::File::createTempFile ("kestrin-test"))
{
    root.createDirectory();
    environment.operatingSystem64Bit = true;
    // Because of the "(x86)", the main component derives a 64-bit folder: this path without "
    // (x86)" if that folder exists, otherwise standardProgramFiles64.
    environment.programFiles = root.getChildFile ("Program Files (x86)");
    environment.standardProgramFiles64 = root.getChildFile ("Standard Program Files");
    environment.logonName = "tester";
    environment.allUsersDataFolder = root.getChildFile ("ProgramData");
    environment.quit = [this] { ++quitRequests; };
    environment.endProgram = [this] (int code) { exitCodes.add (code); ++quitRequests; };
}

TestHost::~TestHost()
{
    root.deleteRecursively();
}
