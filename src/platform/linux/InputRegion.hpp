#pragma once

// Where a window takes the pointer. Include after SFML and our own headers (see X11Common.hpp).

#include <X11/Xlib.h>

namespace platform::x11 {

// Gives the window an empty input region: the pointer reaches whatever lies below it.
void MakeClickThrough(Display* display, ::Window window);

// Whether the window's input region is empty; false for a window that is gone.
bool IsClickThrough(Display* display, ::Window window);

} // namespace platform::x11
