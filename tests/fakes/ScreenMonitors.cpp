/*
 * Lays the test's rectangles over the root window as RandR monitors, using a short-lived
 * connection of its own, and deletes them by their name atoms when the object goes. The
 * constructor records each name in names. It sets set only after every monitor was sent and the
 * server synced, so an early return leaves nothing for the destructor to delete.
 */
#include "fakes/ScreenMonitors.hpp"

#include <string>

#include "fakes/XConnection.hpp"
#include "platform/linux/X11Common.hpp"

#include <X11/extensions/Xrandr.h>

namespace xtest {

using platform::x11::HasMonitorList;

ScreenMonitors::ScreenMonitors(const std::vector<sf::IntRect>& monitors)
{
    XConnection connection;
    Display* display = connection.display;
    if (display == nullptr || !HasMonitorList(display) || monitors.empty())
        return;
    const ::Window root = DefaultRootWindow(display);
    XRRScreenResources* resources = XRRGetScreenResourcesCurrent(display, root);
    if (resources == nullptr)
        return;
    for (std::size_t i = 0; i < monitors.size(); ++i)
    {
        // Only the first monitor claims the screen's outputs; the others get none, so no output is
        // claimed twice.
        const int outputs = i == 0 ? resources->noutput : 0;
        XRRMonitorInfo* info = XRRAllocateMonitor(display, outputs);
        const std::string name = "QUENLOW-TEST-" + std::to_string(i);
        info->name = XInternAtom(display, name.c_str(), False);
        info->primary = i == 0;
        info->x = monitors[i].left;
        info->y = monitors[i].top;
        info->width = monitors[i].width;
        info->height = monitors[i].height;
        // About 96 dots per inch.
        info->mwidth = monitors[i].width * 254 / 960;
        info->mheight = monitors[i].height * 254 / 960;
        for (int k = 0; k < outputs; ++k)
            info->outputs[k] = resources->outputs[k];
        XRRSetMonitor(display, root, info);
        names.push_back(info->name);
        XRRFreeMonitors(info);
    }
    XRRFreeScreenResources(resources);
    XSync(display, False);
    set = true;
}

ScreenMonitors::~ScreenMonitors()
{
    // A fresh connection is opened here, since the constructor's closed when it returned.
    XConnection connection;
    if (connection.display == nullptr)
        return;
    for (unsigned long name : names)
        XRRDeleteMonitor(connection.display, DefaultRootWindow(connection.display), name);
    XSync(connection.display, False);
}

} // namespace xtest
