#pragma once

#include "fakes/Patience.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace xtest {

// Presses and releases the key of an X keysym name ("F1", "Escape", "1", "KP_1"), through the
// XTest extension, as a player's keyboard would. The focused window receives it.
void PressKey(const std::string& keysymName);

// Presses the keys in order and lets them go in the reverse order, at once, as a key sender
// does: {"Shift_L", "Return"} is a quick Shift+Enter.
void PressChord(const std::vector<std::string>& keysymNames);

// Brings the window to the front as the program does (a window that takes the focus itself, as
// a simulated client's does, is asked to take it, through the window manager when one runs) and
// waits until it holds the keyboard focus and the manager has raised it; false when it did not
// get it in time.
bool FocusWindow(std::uint64_t window, int timeoutMs = PatienceMs);

} // namespace xtest
