#include "platform/DisplayCheck.hpp"
#include "platform/linux/X11Common.hpp"

namespace platform {

bool CanOpenDisplay()
{
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return false;
    XCloseDisplay(display);
    return true;
}

std::optional<sf::Vector2i> WholeScreenSize()
{
    Display* display = x11::Connection();
    if (display == nullptr)
        return std::nullopt;
    // Asked of the server each time: the monitors may have changed since the connection opened.
    ::Window root = 0;
    int x = 0;
    int y = 0;
    unsigned int width = 0;
    unsigned int height = 0;
    unsigned int border = 0;
    unsigned int depth = 0;
    if (!XGetGeometry(display, DefaultRootWindow(display), &root, &x, &y, &width, &height, &border, &depth))
        return std::nullopt;
    return sf::Vector2i(static_cast<int>(width), static_cast<int>(height));
}

} // namespace platform
