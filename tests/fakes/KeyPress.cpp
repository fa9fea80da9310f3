#include "fakes/KeyPress.hpp"

#include "fakes/DisplaySync.hpp"
#include "platform/WindowSystem.hpp"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <chrono>
#include <thread>

namespace xtest {

void PressKey(const std::string& keysymName)
{
    PressChord({keysymName});
}

void PressChord(const std::vector<std::string>& keysymNames)
{
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return;
    std::vector<KeyCode> codes;
    for (const std::string& name : keysymNames)
    {
        const KeySym keysym = XStringToKeysym(name.c_str());
        const KeyCode code = keysym == NoSymbol ? 0 : XKeysymToKeycode(display, keysym);
        if (code != 0)
            codes.push_back(code);
    }
    for (KeyCode code : codes)
        XTestFakeKeyEvent(display, code, True, CurrentTime);
    for (auto code = codes.rbegin(); code != codes.rend(); ++code)
        XTestFakeKeyEvent(display, *code, False, CurrentTime);
    XSync(display, False);
    XCloseDisplay(display);
}

bool FocusWindow(std::uint64_t window, int timeoutMs)
{
    static const auto windows = platform::MakeWindowSystem();
    // A window opened just before would take the focus (and the top) once the window manager
    // gets to it: let it do so first.
    if (!WindowManagerCaughtUp(timeoutMs))
        return false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    windows->BringToFront(window);
    while (!windows->HasKeyboardFocus(window))
    {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        windows->BringToFront(window);
    }
    // The manager raises the window along with the focus, maybe after it.
    return WindowManagerCaughtUp(timeoutMs);
}

} // namespace xtest
