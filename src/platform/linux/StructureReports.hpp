#pragma once

// What the structure reports on the program's own X connection say of the windows it watches:
// whether one was destroyed, and where it stood last. Include after SFML and our own headers
// (see X11Common.hpp).

#include <optional>
#include <utility>

#include <X11/Xlib.h>

namespace platform::x11 {

// Asks for the window's structure reports and notes where it stands now.
void WatchStructure(Display* display, ::Window window);

// Takes note of one event read from the connection; events of other kinds, or about windows
// not watched, change nothing.
void NoteStructure(Display* display, const XEvent& event);

// Whether the watched window was destroyed.
bool WasDestroyed(::Window window);

// Where the watched window's frame (or the window, without one) had its top-left corner by the
// last report, also once the window is gone; none before any.
std::optional<std::pair<int, int>> LastPosition(::Window window);

// Forgets the window: it is the program's own to destroy.
void ForgetStructure(::Window window);

} // namespace platform::x11
