#pragma once

#include <chrono>
#include <string>
#include <utility>
#include <vector>

// The simulated client's X11 windows, shaped like a Wine client's: the real window (a child of
// the root, of a window manager's frame, or of a virtual desktop owned by another process) and
// an unmapped 1 x 1 helper window with a title of its own. Records every line typed into it.
//
// The real window takes the focus as Wine's do (ICCCM's globally active model: WM_HINTS input
// False, WM_TAKE_FOCUS in WM_PROTOCOLS): asked with WM_TAKE_FOCUS, it sets the focus on itself
// and is active until the focus leaves it. A focus set on it by another program is not its own:
// keys that reach it while it is not active are dropped, as Wine drops those that come before it
// has made its window active. Keys that come through its own keyboard grab are taken.
namespace sim {

struct WindowOptions
{
    std::string title = "Drakkar";
    bool helperWindow = true;    // Wine's hidden input-method window
    bool virtualDesktop = false; // the real window inside a desktop window of another process
    bool pidProperty = true;     // windows carry _NET_WM_PID (without it only the X server knows the owner)
};

class SimWindow
{
public:
    ~SimWindow();

    // Opens the display and the windows, and waits until the real window is mapped. False when
    // there is no display (the client then runs without windows).
    bool Open(const WindowOptions& options, std::string& error);

    int Descriptor() const;           // the X connection's file descriptor, -1 without display
    void ProcessEvents();             // takes every pending event (keys, keymap changes, focus)
    bool HasQueuedEvents() const;     // events read off the connection and not taken yet
    void Flush();

    void SetTitle(const std::string& latin1);
    void SetShown(bool shown);        // maps or unmaps the real window (mapping restores a minimised one)
    // Asks the window manager to iconify the real window, as a player's click on its minimise
    // button does (XIconifyWindow), and waits until the manager has: the window unmapped with
    // WM_STATE Iconic. Only a manager iconifies; without one nothing happens. Empty when done,
    // else why not ("no window manager", "timeout").
    std::string Minimise(std::chrono::milliseconds timeout);
    // Takes an active grab of the keyboard on the real window, as a screen locker or an open
    // menu does: every key then comes here, whatever has the focus. Returns the X result
    // (0 GrabSuccess, 1 AlreadyGrabbed, ...; -1 without a display).
    int GrabKeyboard();
    void UngrabKeyboard();
    void Recreate();                  // destroys the real window and makes a new one like it, mapped
    // Withdraws the real window (a login or splash window) and opens the game window, titled
    // title, in its place, as a game does after its login; the withdrawn one stays until the
    // client ends. The new window is the real window from then on.
    void OpenGameWindow(const std::string& title);

    unsigned long Window() const { return window; }
    unsigned long HelperWindow() const { return helper; }
    unsigned long DesktopWindow() const { return desktop; }
    int DesktopProcess() const { return desktopPid; }

    const std::vector<std::string>& TypedLines() const { return typedLines; }
    // X server times (ms) of each typed line's first key and of its Enter.
    const std::vector<std::pair<unsigned long, unsigned long>>& TypedTimes() const { return typedTimes; }
    const std::string& PendingLine() const { return pendingLine; }
    void ClearTyped(); // forgets the typed lines, the pending line and the dropped keys

    bool IsActive() const { return active; }
    // Times the focus came to the real window while it was not active (set on it by another
    // program, not by its own answer to WM_TAKE_FOCUS).
    int FocusGivenCount() const { return focusGiven; }
    // Keys dropped because they reached the real window while it was not active.
    int DroppedKeyCount() const { return droppedKeys; }

private:
    void MakeRealWindow(); // creates, names and maps the real window, and waits until it is mapped
    void TakeFocus(unsigned long time); // the answer to WM_TAKE_FOCUS
    void NoteFocusChange(int type, int mode, int detail);
    bool IsMinimised();    // unmapped, with WM_STATE Iconic

    void* display = nullptr; // Display*, kept opaque so callers need no X headers
    std::string title;       // the real window's title, kept for a window made anew
    bool pidProperty = true;
    unsigned long window = 0;
    unsigned long helper = 0;
    unsigned long desktop = 0;
    int desktopPid = -1;
    std::vector<std::string> typedLines;
    std::string pendingLine; // typed since the last Enter
    std::vector<std::pair<unsigned long, unsigned long>> typedTimes;
    unsigned long pendingStart = 0; // server time of the pending line's first key
    bool active = false;   // took the focus itself and has not lost it since
    bool grabbing = false; // holds its own keyboard grab
    int focusGiven = 0;
    int droppedKeys = 0;
};

} // namespace sim
