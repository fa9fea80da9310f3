/*
 * Opens a connection of its own, then creates, maps and raises an override-redirect window filled
 * with one colour over the given rectangle. The destructor destroys the window and closes that
 * connection.
 */
#include "fakes/CoveringWindow.hpp"

#include <X11/Xlib.h>

namespace xtest {

CoveringWindow::CoveringWindow(sf::Vector2i position, sf::Vector2u size)
{
    Display* d = XOpenDisplay(nullptr);
    // Without a display the object stays empty, and its destructor then does nothing.
    if (!d)
        return;
    display = d;
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    attributes.background_pixel = 0xFF00FF; // magenta on a 24-bit screen
    window = XCreateWindow(d, DefaultRootWindow(d), position.x, position.y, size.x, size.y, 0, CopyFromParent,
        InputOutput, CopyFromParent, CWOverrideRedirect | CWBackPixel, &attributes);
    XMapRaised(d, static_cast<::Window>(window));
    XSync(d, False);
}

CoveringWindow::~CoveringWindow()
{
    auto* d = static_cast<Display*>(display);
    if (!d)
        return;
    XDestroyWindow(d, static_cast<::Window>(window));
    XSync(d, False);
    XCloseDisplay(d);
}

} // namespace xtest
