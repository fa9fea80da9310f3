/*
 * Answers questions about a window's state from its EWMH properties and the server's attributes,
 * all on the shared connection. A closed window or a missing connection reads as an empty
 * property, so each query answers false or zero instead of failing.
 */
#include "platform/WindowState.hpp"

#include <SFML/Window/Window.hpp>

#include <algorithm>

#include "platform/linux/X11Common.hpp"

#include <X11/Xatom.h>

namespace platform {

namespace {

// HandleOf gives 0 for a closed window, so no property request is sent for it.
std::vector<unsigned long> ReadLongs(const sf::Window& window, const char* name, Atom type)
{
    Display* display = x11::Connection();
    const ::Window handle = x11::HandleOf(window);
    if (!display || handle == 0)
        return {};
    return x11::ReadLongs(display, handle, x11::Intern(display, name), type);
}

} // namespace

bool IsKeptAbove(const sf::Window& window)
{
    Display* display = x11::Connection();
    if (!display)
        return false;
    const std::vector<unsigned long> states = ReadLongs(window, "_NET_WM_STATE", XA_ATOM);
    return std::find(states.begin(), states.end(), x11::Intern(display, "_NET_WM_STATE_ABOVE")) != states.end();
}

std::uint32_t WindowProcessId(const sf::Window& window)
{
    const std::vector<unsigned long> pids = ReadLongs(window, "_NET_WM_PID", XA_CARDINAL);
    // The first nonzero value wins, so a stored 0 reads the same as a missing property.
    for (unsigned long pid : pids)
        if (pid != 0)
            return static_cast<std::uint32_t>(pid);
    return 0;
}

bool IsShownOnScreen(sf::WindowHandle handle)
{
    Display* display = x11::Connection();
    if (!display || handle == 0)
        return false;
    // A window that no longer exists is an error of the server; here it only means "no".
    XWindowAttributes attributes{};
    Status found = 0;
    x11::WithoutErrorReports(display,
        [&] { found = XGetWindowAttributes(display, static_cast<::Window>(handle), &attributes); });
    // IsViewable needs the window and all its ancestors mapped; IsUnmapped and IsUnviewable both
    // give false, and so does a failed request.
    return found && attributes.map_state == IsViewable;
}

} // namespace platform
