#pragma once

#include <functional>

// Turns SIGTERM and SIGINT into the same quit request as the window's close button, so that a run
// in progress defers them like any other quit: left alone, SIGTERM would end the process in the
// middle of a write, and the framework answers SIGINT with an immediate quit, which makes an open
// recovery dialog return "Cancel Installation". POSIX systems only; on Windows it does nothing.
class QuitSignals
{
public:
    explicit QuitSignals (std::function<void()> onQuitRequest);
    ~QuitSignals();

private:
    std::function<void()> onQuit;

    QuitSignals (const QuitSignals&) = delete;
    QuitSignals& operator= (const QuitSignals&) = delete;
};
