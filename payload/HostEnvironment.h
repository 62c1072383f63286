#pragma once

#include <juce_core/juce_core.h>

#include <functional>

// What the installer needs to know about the machine it runs on, and how it ends the program.
// The program takes the real values from current(); tests hand in their own.
struct HostEnvironment
{
    // 64-bit Windows (or another 64-bit system): the 64-bit targets can be installed.
    bool operatingSystem64Bit = false;

    // Program Files as the system names it to the 32-bit exe: on 64-bit Windows the folder for
    // 32-bit programs, which the 64-bit exe asks for by name.
    juce::File programFiles;

    // Where 64-bit programs go when the 64-bit Program Files folder cannot be derived from
    // programFiles (C:\Program Files for the 32-bit exe; the 64-bit exe asks the system).
    juce::File standardProgramFiles64;

    juce::String logonName;

    // The all-users application-data folder below which the settings file and the content library
    // live; empty means the system's own all-users location.
    juce::File allUsersDataFolder;

    // The bytes free for the current user on the volume that holds an existing path; empty means the
    // system's own answer.
    std::function<juce::int64 (const juce::File& existingPath)> bytesFreeOnVolume;

    // Asks the application to quit, leaving the exit code as it is.
    std::function<void()> quit;

    // Sets the process exit code and asks the application to quit.
    std::function<void (int exitCode)> endProgram;

    // The machine's own facts; quit and endProgram are left for the application to set.
    static HostEnvironment current();

    // A 64-bit Windows-like machine whose folders all lie below root: "Program Files (x86)",
    // "Program Files" and "ProgramData".
    static HostEnvironment belowRoot (const juce::File& root);
};
