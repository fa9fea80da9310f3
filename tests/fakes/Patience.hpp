#pragma once

#include <chrono>
#include <thread>

// How long a display or end-to-end test waits for what it expects (a window mapped, a size
// reached, a line printed, an event handled) before it calls that a failure. A passing test
// waits only as long as the machine needs; the bound is generous because on a machine whose
// every core is busy a window manager or a started program may take many seconds to answer.
constexpr int PatienceMs = 60000;

// Asks for the condition until it holds, a short while apart, for something another process
// does; false when it did not within timeoutMs.
template <typename Condition>
bool WaitUntil(Condition condition, int timeoutMs = PatienceMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!condition())
    {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}
