#include "platform/linux/StructureReports.hpp"

#include "platform/linux/FrameExtentsX11.hpp"
#include "platform/linux/X11Common.hpp"

#include <unordered_map>

namespace platform::x11 {

namespace {

struct Structure
{
    ::Window parent = 0; // 0: the root window
    bool destroyed = false;
    std::optional<std::pair<int, int>> origin; // the window's own top-left corner on the screen
    // The frame's left and top sides (_NET_FRAME_EXTENTS), kept from while the window was there.
    int frameLeft = 0;
    int frameTop = 0;
};

std::unordered_map<::Window, Structure>& Watched()
{
    static std::unordered_map<::Window, Structure> watched;
    return watched;
}

// Read while the window is there; a window already gone keeps the frame it had.
void ReadFrame(Display* display, ::Window window, Structure& structure)
{
    if (const std::optional<FrameExtents> frame = ReadFrameExtents(display, window))
    {
        structure.frameLeft = frame->left;
        structure.frameTop = frame->top;
    }
}

} // namespace

void WatchStructure(Display* display, ::Window window)
{
    Structure structure;
    // Each client has its own event mask on a window: SFML's selection stays as it is, and so
    // does what this connection asked for already.
    XWindowAttributes attributes{};
    const long selected = XGetWindowAttributes(display, window, &attributes) ? attributes.your_event_mask : 0;
    XSelectInput(display, window, selected | StructureNotifyMask);
    // Asked after the selection: what changes from here on is reported.
    ::Window root = 0;
    ::Window parent = 0;
    ::Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display, window, &root, &parent, &children, &count))
    {
        if (children != nullptr)
            XFree(children);
        structure.parent = parent == root ? 0 : parent;
    }
    int x = 0;
    int y = 0;
    ::Window child = 0;
    if (XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child))
        structure.origin = std::pair{x, y};
    ReadFrame(display, window, structure);
    Watched()[window] = structure;
}

void NoteStructure(Display* display, const XEvent& event)
{
    const auto watched = [](::Window window) {
        const auto found = Watched().find(window);
        return found == Watched().end() ? nullptr : &found->second;
    };
    switch (event.type)
    {
    case DestroyNotify:
        if (Structure* structure = watched(event.xdestroywindow.window))
            structure->destroyed = true;
        break;
    case ReparentNotify:
        if (Structure* structure = watched(event.xreparent.window))
        {
            structure->parent = event.xreparent.parent == DefaultRootWindow(display) ? 0 : event.xreparent.parent;
            ReadFrame(display, event.xreparent.window, *structure);
        }
        break;
    case ConfigureNotify:
        // A window manager that moves a framed window tells it where it now stands on the screen
        // by a report of its own (ICCCM); the server's own reports give the place within the
        // parent, which is the screen only for a window without a frame.
        if (Structure* structure = watched(event.xconfigure.window);
            structure != nullptr && (event.xconfigure.send_event || structure->parent == 0))
        {
            structure->origin = std::pair{event.xconfigure.x, event.xconfigure.y};
            ReadFrame(display, event.xconfigure.window, *structure);
        }
        break;
    default:
        break;
    }
}

bool WasDestroyed(::Window window)
{
    const auto found = Watched().find(window);
    return found != Watched().end() && found->second.destroyed;
}

std::optional<std::pair<int, int>> LastPosition(::Window window)
{
    const auto found = Watched().find(window);
    if (found == Watched().end() || !found->second.origin)
        return std::nullopt;
    const Structure& structure = found->second;
    return std::pair{structure.origin->first - structure.frameLeft, structure.origin->second - structure.frameTop};
}

void ForgetStructure(::Window window)
{
    Watched().erase(window);
}

} // namespace platform::x11
