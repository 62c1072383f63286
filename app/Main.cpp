// The installer's entry point: the application object, or, in installers built for the end-to-end
// tests, one whose machine lies below a folder the test names.

#include "app/KestrinApplication.h"

#if defined(KESTRIN_TEST_HOST_ROOT_VARIABLE)

// Installers built for the end-to-end tests work on a machine laid out below the folder that the
// named environment variable gives, so that a test can install and check every target.
class TestHostApplication : public KestrinApplication
{
public:
    HostEnvironment makeHost() override
    {
        const auto root = juce::SystemStats::getEnvironmentVariable (KESTRIN_TEST_HOST_ROOT_VARIABLE, {});
        return root.isNotEmpty() ? HostEnvironment::belowRoot (juce::File (root)) : HostEnvironment::current();
    }
};

START_JUCE_APPLICATION (TestHostApplication)

#else

START_JUCE_APPLICATION (KestrinApplication)

#endif
