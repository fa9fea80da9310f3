#include "platform/Topmost.hpp"

#include <SFML/Window/Window.hpp>

#include <algorithm>
#include <iostream>
#include <vector>

#include "platform/linux/X11Common.hpp"

#include <X11/Xatom.h>

namespace platform {

namespace {

// EWMH actions of a _NET_WM_STATE request.
constexpr long NetWmStateRemove = 0;
constexpr long NetWmStateAdd = 1;
// Source indication: a request from an ordinary application.
constexpr long SourceApplication = 1;

std::vector<Atom> ReadAtoms(Display* display, ::Window window, Atom property)
{
    return x11::ReadLongs(display, window, property, XA_ATOM, 4096); // an Atom is an unsigned long
}

// Asks the window manager whether it honours the "above" state. Only a yes is cached: a
// window manager that starts later is still found.
bool WindowManagerKeepsAbove(Display* display, Atom above)
{
    static bool supported = false;
    static bool fallbackLogged = false;
    if (supported)
        return true;
    const std::vector<Atom> hints =
        ReadAtoms(display, DefaultRootWindow(display), x11::Intern(display, "_NET_SUPPORTED"));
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
    Display* display = x11::Connection();
    const ::Window handle = x11::HandleOf(window);
    if (!display || handle == 0)
        return;
    const Atom state = x11::Intern(display, "_NET_WM_STATE");
    const Atom above = x11::Intern(display, "_NET_WM_STATE_ABOVE");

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
