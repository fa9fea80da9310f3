#include "platform/DisplayCheck.hpp"

#include <X11/Xlib.h>

namespace platform {

bool CanOpenDisplay()
{
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return false;
    XCloseDisplay(display);
    return true;
}

} // namespace platform
