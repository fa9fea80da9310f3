#pragma once

// The window tree and windows' presence read over the XCB connection under Xlib's, many
// requests at a time. Include after our own headers: Xlib's macros clash with ordinary names.

#include "platform/WindowSystem.hpp"
#include "platform/WindowTree.hpp"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include <X11/Xlib.h>

namespace platform::x11 {

// Reads the tree below root as far as a search for the processes needs it (WindowTree), one
// level at a time: the children of every window of a level are asked for together, and so are
// the _NET_WM_PID claims of the new windows whose owner the server can't name (ownerFromServer
// answers nullopt), so a search waits for the server once or twice per level instead of once
// per window. A window that vanishes meanwhile is left without children; no error is reported.
WindowTree ReadWindowTree(Display* display, ::Window root, const std::vector<std::uint32_t>& processIds,
                          const std::function<std::optional<std::uint32_t>(::Window)>& ownerFromServer);

// Whether each window exists, and whether it is viewable or minimised, whoever owns it; asked
// for all of them together.
std::vector<WindowPresence> PresencesOf(Display* display, const std::vector<::Window>& windows);

} // namespace platform::x11
