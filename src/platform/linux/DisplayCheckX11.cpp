#include "platform/DisplayCheck.hpp"
#include "platform/linux/X11Common.hpp"

namespace platform {

bool CanOpenDisplay()
{
    // Through the connection the program keeps: one opened and closed here could be the
    // server's only client, and a server that resets when its last client leaves would then
    // refuse the window library's own connection a moment later.
    return x11::Connection() != nullptr;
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
