#pragma once

#include "payload/HostEnvironment.h"

// A host whose folders all lie below one temporary folder and whose quit requests are only recorded.
class TestHost
{
public:
    TestHost();
    ~TestHost();

    const juce::File root;
    HostEnvironment environment;
    juce::Array<int> exitCodes;
    int quitRequests = 0;

private:
    JUCE_DECLARE_NON_COPYABLE (TestHost)
};
