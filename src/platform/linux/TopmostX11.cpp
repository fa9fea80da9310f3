#include "platform/Topmost.hpp"

#include <SFML/Window/Window.hpp>

#include <algorithm>
#include <iostream>
#include <memory>
#include <vector>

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

struct XFreer
{
    void operator()(unsigned char* data) const { XFree(data); }
};

// EWMH actions of a _NET_WM_STATE request.
constexpr long NetWmStateRemove = 0;
constexpr long NetWmStateAdd = 1;
// Source indication: a request from an ordinary application.
constexpr long SourceApplication = 1;

// SFML's connection is private to it, so requests go through one connection of our own.
Display* Connection()
{
    static std::unique_ptr<Display, DisplayCloser> display(XOpenDisplay(nullptr));
    return display.get();
}

std::vector<Atom> ReadAtoms(Display* display, ::Window window, Atom property)
{
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* raw = nullptr;
    std::vector<Atom> atoms;
    if (XGetWindowProperty(display, window, property, 0, 4096, False, XA_ATOM, &type, &format, &count,
                           &remaining, &raw) != Success)
        return atoms;
    std::unique_ptr<unsigned char, XFreer> data(raw);
    if (data && type == XA_ATOM && format == 32)
    {
        // Xlib hands 32-bit properties back as longs.
        const auto* values = reinterpret_cast<const unsigned long*>(data.get());
        atoms.assign(values, values + count);
    }
    return atoms;
}

// Asks the window manager whether it honours the "above" state. Only a yes is cached: a
// window manager that starts later is still found.
bool WindowManagerKeepsAbove(Display* display, Atom above)
{
    static bool supported = false;
    static bool fallbackLogged = false;
    if (supported)
        return true;
    const Atom netSupported = XInternAtom(display, "_NET_SUPPORTED", False);
    const std::vector<Atom> hints = ReadAtoms(display, DefaultRootWindow(display), netSupported);
    supported = std::find(hints.begin(), hints.end(), above) != hints.end();
    if (!supported && !fallbackLogged)
    {
        std::cout << "Window manager has no _NET_WM_STATE_ABOVE: windows are only raised" << std::endl;
        fallbackLogged = true;
    }
    return supported;
}

} // namespace

void SetTopmost(sf::Window& window, bool topmost)
{
    if (!window.isOpen())
        return;
    Display* display = Connection();
    if (!display)
        return;
    const ::Window handle = window.getSystemHandle();
    const Atom state = XInternAtom(display, "_NET_WM_STATE", False);
    const Atom above = XInternAtom(display, "_NET_WM_STATE_ABOVE", False);

    if (!WindowManagerKeepsAbove(display, above))
    {
        if (topmost)
            XRaiseWindow(display, handle);
        XFlush(display);
        return;
    }

    // A window the manager has not mapped yet (or has withdrawn) keeps its own state
    // property, which the manager reads when it takes the window on.
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, handle, &attributes) && attributes.map_state == IsUnmapped)
    {
        std::vector<Atom> atoms = ReadAtoms(display, handle, state);
        atoms.erase(std::remove(atoms.begin(), atoms.end(), above), atoms.end());
        if (topmost)
            atoms.push_back(above);
        std::vector<unsigned long> values(atoms.begin(), atoms.end());
        XChangeProperty(display, handle, state, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(values.data()), static_cast<int>(values.size()));
    }

    // A managed window changes state only through a request to the root window.
    XEvent request{};
    request.xclient.type = ClientMessage;
    request.xclient.window = handle;
    request.xclient.message_type = state;
    request.xclient.format = 32;
    request.xclient.data.l[0] = topmost ? NetWmStateAdd : NetWmStateRemove;
    request.xclient.data.l[1] = static_cast<long>(above);
    request.xclient.data.l[2] = 0;
    request.xclient.data.l[3] = SourceApplication;
    XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask,
               &request);
    XFlush(display);
}

} // namespace platform
