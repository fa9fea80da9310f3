/*
 * Lists the screen rectangles of the X display, asked fresh of the server on each call. The RandR
 * monitor list is used when the server offers it, and only monitors with a positive width and
 * height are kept. When that list is unavailable or comes back empty, the root window's whole size
 * stands in as one monitor at the origin.
 */
#include "platform/Monitors.hpp"
#include "platform/linux/X11Common.hpp"

#include <X11/extensions/Xrandr.h>

namespace platform {

bool x11::HasMonitorList(Display* display)
{
    int eventBase = 0;
    int errorBase = 0;
    int major = 0;
    int minor = 0;
    // XRRGetMonitors needs RandR 1.5 or later: version 1.4 fails this test, while 1.5 and 2.0
    // pass.
    return XRRQueryExtension(display, &eventBase, &errorBase) && XRRQueryVersion(display, &major, &minor) &&
           (major > 1 || (major == 1 && minor >= 5));
}

namespace {

std::vector<sf::IntRect> MonitorList(Display* display, ::Window root)
{
    std::vector<sf::IntRect> rectangles;
    if (!x11::HasMonitorList(display))
        return rectangles;
    int count = 0;
    // True asks for active monitors only; the array is freed below even when none of them qualify.
    XRRMonitorInfo* monitors = XRRGetMonitors(display, root, True, &count);
    for (int i = 0; monitors != nullptr && i < count; ++i)
    {
        const XRRMonitorInfo& m = monitors[i];
        if (m.width > 0 && m.height > 0)
            rectangles.emplace_back(m.x, m.y, m.width, m.height);
    }
    if (monitors != nullptr)
        XRRFreeMonitors(monitors);
    return rectangles;
}

} // namespace

std::vector<sf::IntRect> Monitors()
{
    Display* display = x11::Connection();
    if (display == nullptr)
        return {};
    // Asked of the server each time: monitors come and go while the program runs.
    const ::Window root = DefaultRootWindow(display);
    std::vector<sf::IntRect> rectangles = MonitorList(display, root);
    if (!rectangles.empty())
        return rectangles;
    ::Window returnedRoot = 0;
    int x = 0;
    int y = 0;
    unsigned int width = 0;
    unsigned int height = 0;
    unsigned int border = 0;
    unsigned int depth = 0;
    if (XGetGeometry(display, root, &returnedRoot, &x, &y, &width, &height, &border, &depth))
        rectangles.emplace_back(0, 0, static_cast<int>(width), static_cast<int>(height));
    return rectangles;
}

} // namespace platform
