#pragma once

#include "platform/WindowSystem.hpp"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace platform {

// One window of the tree as a search for some processes' windows read it.
struct WindowTreeNode
{
    WindowHandle window = 0;
    std::optional<std::uint32_t> owner; // the process of its X client; none when no one can tell
    std::vector<std::size_t> children;  // node indices, upper windows first; empty when not read
};

// The window tree below the root (node 0), read as far as a search needs it: the children of a
// window are read only while some sought process may still have an outermost window below it
// (SoughtBelow).
using WindowTree = std::vector<WindowTreeNode>;

// The sought processes that may have an outermost window below a window, from those sought at
// its parent and the window's owner: below a process's own window lie only windows that are not
// its outermost ones.
std::vector<std::uint32_t> SoughtBelow(const std::vector<std::uint32_t>& soughtAtParent,
                                       std::optional<std::uint32_t> owner);

// The process's outermost windows (its windows with none of its own above them in the tree,
// wherever they sit: children of the root, of a window manager's frame, of another process's
// virtual desktop), in the order of a walk from the root that takes the upper child first and
// goes all the way down it before the next.
std::vector<WindowHandle> OutermostWindows(const WindowTree& tree, std::uint32_t processId);

} // namespace platform
