#pragma once

#include <cstddef>
#include <optional>
#include <vector>

namespace platform {

// How a window takes the keyboard focus, as its program declares it: the input field of its
// WM_HINTS and whether WM_TAKE_FOCUS stands in its WM_PROTOCOLS.
enum class FocusModel
{
    NoInput,        // input False, no WM_TAKE_FOCUS: takes no keyboard input
    Passive,        // input True (or no hint), no WM_TAKE_FOCUS: the focus is set on it
    LocallyActive,  // input True, WM_TAKE_FOCUS: the focus is set on it; it may pass it on
    GloballyActive  // input False, WM_TAKE_FOCUS: it sets the focus on itself when asked (Wine)
};

// inputHint: the input field, none when WM_HINTS is missing or does not carry it (which
// managers and toolkits take as True).
FocusModel FocusModelOf(std::optional<bool> inputHint, bool takesFocus);

// What handing the focus to a window takes.
struct FocusSteps
{
    bool askManager = false;    // ask the window manager to activate it (_NET_ACTIVE_WINDOW)
    bool setFocus = false;      // set the X focus on it ourselves
    bool sendTakeFocus = false; // send it WM_TAKE_FOCUS ourselves, as a manager would
};

// managerActivates: a window manager that honours _NET_ACTIVE_WINDOW runs, and the window is
// one it manages (a top-level window, not one inside another program's window). A window that
// takes the focus itself is never given it by us: a focus it did not take is not its own, and
// Wine drops the keys that reach it before it has made the window active.
FocusSteps FocusStepsFor(FocusModel model, bool managerActivates);

// The window that counts as top-level for a window: given it and its ancestors up to the
// child of the root (the window first), each with whether it carries WM_STATE, the index of
// the first that does (the client window a manager manages, even inside its frame); without
// any (no manager, or one that has not managed it yet), the child of the root. A window
// inside another process's window (a virtual desktop) thus has that window as its top-level.
std::size_t TopLevelIndex(const std::vector<bool>& carriesWmState);

} // namespace platform
