#include "platform/FrameExtents.hpp"

#include <SFML/Window/Window.hpp>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <thread>
#include <utility>
#include <vector>

#include "platform/linux/FrameExtentsX11.hpp"
#include "platform/linux/X11Common.hpp"

#include <X11/Xatom.h>

namespace platform {

namespace {

// A manager busy at start may take a while to frame a new window; one that never does must not
// hold the program up for long.
constexpr auto FramePatience = std::chrono::seconds(2);
constexpr auto FramePoll = std::chrono::milliseconds(10);

// No frame is wider than this; a larger value is a manager's mistake and must not push windows
// off the screen or overflow a size.
constexpr long LargestFrameSide = 1000;

// Only a yes is cached: a window manager that starts later is still asked.
bool ManagerTellsFrames(Display* display, Atom extents)
{
    static bool tells = false;
    if (tells)
        return true;
    const std::vector<unsigned long> hints = x11::ReadLongs(display, DefaultRootWindow(display),
        x11::Intern(display, "_NET_SUPPORTED"), XA_ATOM, 4096);
    tells = std::find(hints.begin(), hints.end(), extents) != hints.end();
    return tells;
}

// EWMH: a client may ask the manager to set _NET_FRAME_EXTENTS before it frames the window.
void RequestExtents(Display* display, ::Window handle)
{
    XEvent request{};
    request.xclient.type = ClientMessage;
    request.xclient.window = handle;
    request.xclient.message_type = x11::Intern(display, "_NET_REQUEST_FRAME_EXTENTS");
    request.xclient.format = 32;
    XSendEvent(display, DefaultRootWindow(display), False, SubstructureNotifyMask | SubstructureRedirectMask,
        &request);
    XFlush(display);
}

int Side(unsigned long value)
{
    return static_cast<int>(std::min<unsigned long>(value, LargestFrameSide));
}

} // namespace

namespace x11 {

std::optional<FrameExtents> ReadFrameExtents(Display* display, ::Window window)
{
    std::vector<unsigned long> values;
    // The window may have gone meanwhile: then it has no frame.
    WithoutErrorReports(display, [&] {
        values = ReadLongs(display, window, Intern(display, "_NET_FRAME_EXTENTS"), XA_CARDINAL, 4);
    });
    if (values.size() < 4)
        return std::nullopt;
    return FrameExtents{Side(values[0]), Side(values[1]), Side(values[2]), Side(values[3])};
}

} // namespace x11

FrameExtents WindowFrameExtents(const sf::Window& window)
{
    Display* display = x11::Connection();
    const ::Window handle = x11::HandleOf(window);
    if (!display || handle == 0)
        return {};
    const Atom extents = x11::Intern(display, "_NET_FRAME_EXTENTS");
    std::optional<FrameExtents> frame = x11::ReadFrameExtents(display, handle);
    if (!frame && ManagerTellsFrames(display, extents))
    {
        RequestExtents(display, handle);
        const auto deadline = std::chrono::steady_clock::now() + FramePatience;
        while (!frame && std::chrono::steady_clock::now() < deadline)
        {
            std::this_thread::sleep_for(FramePoll);
            frame = x11::ReadFrameExtents(display, handle);
        }
    }
    if (!frame)
    {
        static bool fallbackLogged = false;
        if (ManagerTellsFrames(display, extents) && !std::exchange(fallbackLogged, true))
            std::cout << "Window manager gave no frame size in time: windows are fitted on the screen without it"
                      << std::endl;
        return {};
    }
    return *frame;
}

} // namespace platform
