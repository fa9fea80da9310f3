#include "fakes/DisplaySync.hpp"

#include "platform/WindowState.hpp"

#include <SFML/Window/Mouse.hpp>

#include <chrono>

#include <poll.h>

// Xlib last: its None and Bool macros clash with ordinary names.
#include "fakes/XConnection.hpp"

#include <X11/Xatom.h>

namespace xtest {

namespace {

using Clock = std::chrono::steady_clock;

// Marks the x coordinate of a marker: no real pointer motion reports it.
constexpr int MarkerX = -31013;

bool WindowManagerRuns(Display* display)
{
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    const bool found = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW,
                           &type, &format, &count, &after, &data) == Success &&
        count == 1;
    if (data)
        XFree(data);
    return found;
}

bool HasProperty(Display* display, ::Window window, Atom property)
{
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    const bool found = XGetWindowProperty(display, window, property, 0, 4, False, AnyPropertyType, &type, &format,
                           &count, &after, &data) == Success &&
        type != 0;
    if (data)
        XFree(data);
    return found;
}

} // namespace

bool WindowManagerRuns()
{
    XConnection connection;
    return connection.display && WindowManagerRuns(connection.display);
}

void ServerCaughtUp()
{
    // SFML keeps one connection for all its windows and asks the pointer through it.
    sf::Mouse::getPosition();
    // The program's own connection answers a question about the root window.
    XConnection connection;
    if (connection.display)
        platform::IsShownOnScreen(DefaultRootWindow(connection.display));
}

bool WindowManagerCaughtUp(int timeoutMs)
{
    ServerCaughtUp();
    XConnection connection;
    Display* display = connection.display;
    if (!display)
        return false;
    if (!WindowManagerRuns(display))
        return true; // nothing stands between a request and the server
    // An EWMH manager answers _NET_REQUEST_FRAME_EXTENTS by setting _NET_FRAME_EXTENTS on the
    // window, also on one it does not manage. A window made for this one question cannot be
    // answered by an earlier request.
    const ::Window root = DefaultRootWindow(display);
    const ::Window probe = XCreateSimpleWindow(display, root, 0, 0, 1, 1, 0, 0, 0);
    const Atom extents = XInternAtom(display, "_NET_FRAME_EXTENTS", False);
    XSelectInput(display, probe, PropertyChangeMask);
    XEvent request{};
    request.xclient.type = ClientMessage;
    request.xclient.window = probe;
    request.xclient.message_type = XInternAtom(display, "_NET_REQUEST_FRAME_EXTENTS", False);
    request.xclient.format = 32;
    XSendEvent(display, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &request);
    XSync(display, False);

    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    bool answered = HasProperty(display, probe, extents);
    while (!answered)
    {
        while (!answered && XPending(display) > 0)
        {
            XEvent event;
            XNextEvent(display, &event);
            answered = event.type == PropertyNotify && event.xproperty.atom == extents &&
                event.xproperty.state == PropertyNewValue;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (answered || left <= 0)
            break;
        pollfd descriptor{ConnectionNumber(display), POLLIN, 0};
        poll(&descriptor, 1, static_cast<int>(left));
    }
    XDestroyWindow(display, probe);
    XSync(display, False);
    // What the manager's work sent this process (exposures, moves) now waits in its queues.
    ServerCaughtUp();
    return answered;
}

void SendMarker(std::uint64_t window, int number)
{
    XConnection connection;
    if (!connection.display)
        return;
    XEvent motion{};
    motion.xmotion.type = MotionNotify;
    motion.xmotion.window = static_cast<::Window>(window);
    motion.xmotion.root = DefaultRootWindow(connection.display);
    motion.xmotion.x = MarkerX;
    motion.xmotion.y = number;
    motion.xmotion.same_screen = True;
    XSendEvent(connection.display, static_cast<::Window>(window), False, PointerMotionMask, &motion);
    XSync(connection.display, False);
}

bool IsMarker(const sf::Event& event, int atLeast)
{
    return event.type == sf::Event::MouseMoved && event.mouseMove.x == MarkerX && event.mouseMove.y >= atLeast;
}

} // namespace xtest
