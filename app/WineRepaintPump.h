#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Wine stubs IDXGIOutput::WaitForVBlank, and JUCE's Windows peers only paint
// their invalidated areas from that vblank callback, so under Wine a window
// stops updating after its first frame. While one of these exists, and only
// when the process runs under Wine, it flushes every peer's pending repaints
// from a timer instead.
class WineRepaintPump : private juce::Timer
{
public:
    explicit WineRepaintPump (int intervalMs = 30);
    ~WineRepaintPump() override;

    static bool isRunningUnderWine();

private:
    void timerCallback() override;

    JUCE_DECLARE_NON_COPYABLE (WineRepaintPump)
};
