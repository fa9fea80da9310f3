#pragma once

#include <set>
#include <utility>

namespace platform {

// What becomes of an error the X server reports. Other programs' windows vanish at any moment,
// so the window lookups and the typing expect errors about a vanished window and notice them
// through their results; so may ours, destroyed by another program while they are drawn, which
// the program notices by the window's destruction report. Any other error is a fault worth seeing, but a repeated one would
// flood the log: it is reported the first time only.
class XErrorPolicy
{
public:
    enum class Action
    {
        Ignore,         // expected: a window that vanished, asked about or drawn into
        Report,         // first of its kind: write one line
        AlreadyReported // seen before: stay quiet
    };

    // errorCode and requestCode as the server gives them (the error number and the major
    // opcode of the failed request).
    Action Classify(int errorCode, int requestCode);

    // An extension's error that also means a vanished window (the server numbers an
    // extension's errors when it starts, so they are learnt then): ignored from now on.
    void ExpectFromVanishedWindows(int errorCode);

    // Protocol numbers this policy knows by name.
    static constexpr int BadWindow = 3;
    static constexpr int BadDrawable = 9;
    static constexpr int BadMatch = 8;
    static constexpr int SetInputFocusRequest = 42;

private:
    std::set<std::pair<int, int>> reported;
    std::set<int> vanishedWindowErrors;
};

} // namespace platform
