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

// A click-through window made on this connection, whose input region is set again whenever the
// window manager shows it, until it is let go.
void KeepClickThrough(::Window window);

// Forgets a window that is ours no longer (it is hidden, to be destroyed): what was kept for it
// goes, and nothing is asked about it again, even for a report that comes in afterwards.
void LetGo(::Window window);

} // namespace platform::x11
