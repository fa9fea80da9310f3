#pragma once

// The one reader of the events that reach the program's own X connection. Include after SFML
// and our own headers (see X11Common.hpp).

#include <X11/Xlib.h>

namespace platform::x11 {

// Takes every event waiting on the connection. A window manager sends the see-through windows
// (made on this connection) its WM_PROTOCOLS messages here, not to SFML: a ping is answered at
// once, a close request and an exposure are kept for their window until asked for, and a
// click-through window the manager has just shown has its input region set again. Reading in
// one place keeps one kind of report from being dropped by a reader of another.
void ReadOwnEvents(Display* display);

// Whether the window was exposed, or asked to close, since the last call for it.
bool TakeExposure(::Window window);
bool TakeDeleteRequest(::Window window);

} // namespace platform::x11
