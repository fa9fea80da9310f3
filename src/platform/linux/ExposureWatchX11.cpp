#include "platform/ExposureWatch.hpp"

#include <SFML/Window/Window.hpp>

#include "platform/linux/OwnConnectionEvents.hpp"
#include "platform/linux/X11Common.hpp"

namespace platform {

void WatchExposures(const sf::Window& window)
{
    Display* display = x11::Connection();
    const ::Window handle = x11::HandleOf(window);
    if (!display || handle == 0)
        return;
    // Each client has its own event mask on a window: SFML's selection stays as it is, and so
    // does what this connection asked for already.
    XWindowAttributes attributes{};
    const long selected = XGetWindowAttributes(display, handle, &attributes) ? attributes.your_event_mask : 0;
    XSelectInput(display, handle, selected | ExposureMask);
    // In effect before the window is drawn, so no later exposure goes unseen.
    XSync(display, False);
}

bool TakeExposure(const sf::Window& window)
{
    Display* display = x11::Connection();
    const ::Window handle = x11::HandleOf(window);
    if (!display || handle == 0)
        return false;
    x11::ReadOwnEvents(display);
    return x11::TakeExposure(handle);
}

} // namespace platform
