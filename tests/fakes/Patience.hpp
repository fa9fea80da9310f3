#pragma once

// How long a display or end-to-end test waits for what it expects (a window mapped, a size
// reached, a line printed, an event handled) before it calls that a failure. A passing test
// waits only as long as the machine needs; the bound is generous because on a machine whose
// every core is busy a window manager or a started program may take many seconds to answer.
constexpr int PatienceMs = 60000;
