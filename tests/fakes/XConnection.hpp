#pragma once

// Xlib: include this header after every other, since its None and Bool macros clash with
// ordinary names.
#include <X11/Xlib.h>

namespace xtest {

// A connection of the test's own to the X server, closed when it goes. display is null when
// no server could be reached.
struct XConnection
{
    XConnection() = default;
    XConnection(const XConnection&) = delete;
    XConnection& operator=(const XConnection&) = delete;
    ~XConnection()
    {
        if (display)
            XCloseDisplay(display);
    }

    Display* display = XOpenDisplay(nullptr);
};

} // namespace xtest
