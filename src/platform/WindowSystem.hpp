#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// A top-level window of another program; 0 is "no window".
using WindowHandle = std::uint64_t;

// What became of a window found before, for the process it was found for.
enum class WindowPresence
{
    Gone,      // destroyed, or its id now names another process's window
    Hidden,    // still the process's, not viewable, and not minimised (never shown yet, a helper,
               // withdrawn by its program)
    Minimised, // still the process's, and held minimised by the window manager
    Viewable   // still the process's, and on screen
};

// One of a process's top-level windows, as a search found it.
struct WindowCandidate
{
    WindowHandle window = 0;
    WindowPresence presence = WindowPresence::Gone;
};

// The window a search settles on among a process's top-level windows, listed upper ones first:
// a viewable one, else a minimised one (a game the player minimised), else the uppermost that
// still exists. 0 when none does.
WindowHandle PreferredWindow(const std::vector<WindowCandidate>& upperFirst);

// Other programs' windows and the keyboard, as far as acting on a game client needs them.
class WindowSystem
{
public:
    virtual ~WindowSystem() = default;

    // For each process, in the order given: its own top-level window, as PreferredWindow
    // chooses it among them in their stacking order; 0 when the process has no window (or there
    // is no display). One search of the whole window tree serves them all.
    virtual std::vector<WindowHandle> FindWindowsForProcesses(const std::vector<std::uint32_t>& processIds) = 0;

    // The same for one process.
    WindowHandle FindWindowForProcess(std::uint32_t processId);

    // Whether the window still exists and belongs to the process, and whether it is viewable or
    // minimised: the one check that lets a window found before be used again without searching
    // the whole tree. A system that cannot tell says Gone, so the caller searches.
    virtual WindowPresence CheckWindowOf(WindowHandle, std::uint32_t) { return WindowPresence::Gone; }

    // The window's title as single bytes (characters above 0xFF become '?'); empty when it has
    // none or the window is gone.
    virtual std::string WindowTitle(WindowHandle window) = 0;

    // Raises the window, asks the window manager to activate it and hands it the keyboard focus
    // the way the window asks to be given it: set on a window that waits for it; a window that
    // takes the focus itself (as Wine's do) is only asked to (by the manager, or by us when none
    // runs), and may hold it only some time after the call; a window that takes no keys is not
    // given it. Whether that worked is not reported: callers type only once HasKeyboardFocus
    // says the window holds the focus.
    virtual void BringToFront(WindowHandle window) = 0;

    // True while the keyboard focus is on the window or one of its child windows.
    // A system that cannot tell reports false, so nothing is typed blind.
    virtual bool HasKeyboardFocus(WindowHandle) { return false; }

    // True while another program holds an active keyboard grab (a screen locker, an open
    // menu): every key typed then goes to that program, whatever has the focus. A system that
    // cannot tell reports true, so nothing is typed blind.
    virtual bool IsKeyboardGrabbedElsewhere() { return true; }

    // Types each character of text (a press and a release each, with Shift where the keyboard
    // needs it) into whichever window has the keyboard focus.
    virtual void TypeText(const std::string& text) = 0;

    // Presses and releases the Enter key.
    virtual void PressEnter() = 0;

    // Presses and releases the BackSpace key: erases one key from the input line of the window
    // that has the keyboard focus.
    virtual void PressBackSpace() = 0;
};

// The desktop's own windows (X11 on Linux). Without a display it finds no window and types
// nothing.
std::unique_ptr<WindowSystem> MakeWindowSystem();

} // namespace platform
