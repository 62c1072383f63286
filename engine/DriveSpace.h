#pragma once

#include "payload/HostEnvironment.h"

#include <map>

// The disk space a plan needs and finds on one volume.
struct DriveSpace
{
    juce::int64 required = 0;    // bytes written minus bytes freed; negative when the run frees space
    juce::int64 available = -1;  // free bytes minus the reserve; -1 until the volume is measured

    static constexpr juce::int64 reserve = 10485760;

    // The name a volume is listed under: on Windows its drive ("C:\") and its label; elsewhere
    // its mount point and its label. Two paths on one volume give the same key.
    static juce::String driveKey (const juce::File& path);

    // The bytes the volume holding the path offers on this host, less the reserve and never below 0.
    static juce::int64 measureAvailable (const juce::File& path, const HostEnvironment& host);
};

// Volumes in the order the plan presents them: ascending by key, case-sensitively.
using DriveSpaceMap = std::map<juce::String, DriveSpace>;
