#pragma once

// The frame a window manager has set on a window (_NET_FRAME_EXTENTS), read at once. Include
// after SFML and our own headers (see X11Common.hpp).

#include "platform/FrameExtents.hpp"

#include <optional>

#include <X11/Xlib.h>

namespace platform::x11 {

// None while the manager has not set it (or the window is gone); each side at most a sane width.
std::optional<FrameExtents> ReadFrameExtents(Display* display, ::Window window);

} // namespace platform::x11
