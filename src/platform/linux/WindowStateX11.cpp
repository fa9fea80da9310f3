#include "platform/WindowState.hpp"

#include <SFML/Window/Window.hpp>

#include <memory>

// Xlib after SFML and our own headers: its None, Bool and Status macros clash with
// ordinary names.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace platform {

namespace {

struct DisplayCloser
{
    void operator()(Display* display) const { XCloseDisplay(display); }
};

Display* Connection()
{
    static std::unique_ptr<Display, DisplayCloser> display(XOpenDisplay(nullptr));
    return display.get();
}

struct XFreer
{
    void operator()(unsigned char* data) const { XFree(data); }
};

// A 32-bit property of the window as longs, as Xlib hands them back.
template <typename Visit>
void ReadLongs(const sf::Window& window, const char* name, Atom type, Visit visit)
{
    Display* display = Connection();
    if (!display || !window.isOpen())
        return;
    const Atom property = XInternAtom(display, name, False);
    Atom actualType = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* raw = nullptr;
    if (XGetWindowProperty(display, static_cast<::Window>(window.getSystemHandle()), property, 0, 1024, False, type,
            &actualType, &format, &count, &remaining, &raw) != Success)
        return;
    std::unique_ptr<unsigned char, XFreer> data(raw);
    if (!data || actualType != type || format != 32)
        return;
    const auto* values = reinterpret_cast<const unsigned long*>(data.get());
    for (unsigned long i = 0; i < count; ++i)
        visit(values[i]);
}

int IgnoreError(Display*, XErrorEvent*)
{
    return 0;
}

} // namespace

bool IsKeptAbove(const sf::Window& window)
{
    Display* display = Connection();
    if (!display)
        return false;
    const Atom above = XInternAtom(display, "_NET_WM_STATE_ABOVE", False);
    bool found = false;
    ReadLongs(window, "_NET_WM_STATE", XA_ATOM, [&](unsigned long value) { found = found || value == above; });
    return found;
}

std::uint32_t WindowProcessId(const sf::Window& window)
{
    std::uint32_t pid = 0;
    ReadLongs(window, "_NET_WM_PID", XA_CARDINAL, [&](unsigned long value) {
        if (pid == 0)
            pid = static_cast<std::uint32_t>(value);
    });
    return pid;
}

bool IsShownOnScreen(sf::WindowHandle handle)
{
    Display* display = Connection();
    if (!display || handle == 0)
        return false;
    // A window that no longer exists is an error of the server; here it only means "no".
    XSync(display, False);
    XErrorHandler previous = XSetErrorHandler(IgnoreError);
    XWindowAttributes attributes{};
    const Status found = XGetWindowAttributes(display, static_cast<::Window>(handle), &attributes);
    XSync(display, False);
    XSetErrorHandler(previous);
    return found && attributes.map_state == IsViewable;
}

} // namespace platform
