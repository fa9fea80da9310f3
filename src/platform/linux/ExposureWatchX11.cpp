#include "platform/ExposureWatch.hpp"

#include <SFML/Window/Window.hpp>

#include <unordered_set>

#include "platform/linux/X11Common.hpp"

namespace platform {

namespace {

// Windows reported exposed and not yet asked about.
std::unordered_set<::Window>& ExposedWindows()
{
    static std::unordered_set<::Window> exposed;
    return exposed;
}

// Takes every event waiting on the connection; only exposures are selected on it, by us.
void ReadReports(Display* display)
{
    while (XEventsQueued(display, QueuedAfterReading) > 0)
    {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == Expose)
            ExposedWindows().insert(event.xexpose.window);
    }
}

} // namespace

void WatchExposures(const sf::Window& window)
{
    Display* display = x11::Connection();
    const ::Window handle = x11::HandleOf(window);
    if (!display || handle == 0)
        return;
    // Each client has its own event mask on a window: SFML's selection stays as it is.
    XSelectInput(display, handle, ExposureMask);
    // In effect before the window is drawn, so no later exposure goes unseen.
    XSync(display, False);
}

bool TakeExposure(const sf::Window& window)
{
    Display* display = x11::Connection();
    const ::Window handle = x11::HandleOf(window);
    if (!display || handle == 0)
        return false;
    ReadReports(display);
    return ExposedWindows().erase(handle) > 0;
}

} // namespace platform
