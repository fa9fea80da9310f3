/*
 * Queries and messages the X server from a window manager's side; each free function opens a
 * short-lived connection of its own, so it sees the server's state at that moment. Functions about
 * a window's place on the desktop first climb from the window to the root's child that holds it,
 * which is the frame when a manager added one. PingProbe instead keeps one connection for its
 * whole life. Its constructor subscribes to the root's substructure events, Ping sends a
 * WM_PROTOCOLS ping to a window, and Answered reads replies off the root. Answered remembers every
 * reply it saw, so an answer that arrives while waiting for another is still found later.
 */
#include "fakes/WindowManagerMessages.hpp"

#include <algorithm>
#include <chrono>

#include <poll.h>

// Xlib last: its None and Bool macros clash with ordinary names.
#include "fakes/XConnection.hpp"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/shape.h>

namespace xtest {

namespace {

using Clock = std::chrono::steady_clock;

// Reads up to 16 values of a 32-bit property. A failed read, another type or another format gives
// an empty vector. Xlib hands format-32 data over as longs, hence the long array.
std::vector<long> ReadLongs(Display* display, ::Window window, const char* name, Atom type)
{
    Atom actualType = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    std::vector<long> values;
    if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 16, False, type, &actualType,
            &format, &count, &after, &data) == Success &&
        data && actualType == type && format == 32)
    {
        const auto* longs = reinterpret_cast<const long*>(data);
        values.assign(longs, longs + count);
    }
    if (data)
        XFree(data);
    return values;
}

// The window itself, or the frame a window manager put it in: the child of the root that
// holds it.
::Window Outermost(Display* display, ::Window window)
{
    for (;;)
    {
        ::Window root = 0;
        ::Window parent = 0;
        ::Window* children = nullptr;
        unsigned int count = 0;
        // A failed query ends the climb at the window reached so far.
        if (!XQueryTree(display, window, &root, &parent, &children, &count))
            return window;
        if (children)
            XFree(children);
        // parent == root means window is already the root's child; a parent of 0 only comes back
        // for the root itself.
        if (parent == root || parent == 0)
            return window;
        window = parent;
    }
}

} // namespace

struct PingProbe::Connection
{
    XConnection x;
    Atom protocols = 0;
    Atom ping = 0;
};

PingProbe::PingProbe() : connection(std::make_unique<Connection>())
{
    Display* display = connection->x.display;
    if (!display)
        return;
    connection->protocols = XInternAtom(display, "WM_PROTOCOLS", False);
    connection->ping = XInternAtom(display, "_NET_WM_PING", False);
    // Only one client (the manager) may redirect; any may be told.
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    // The sync puts the subscription in place before any ping goes out, so no answer is missed.
    XSync(display, False);
}

PingProbe::~PingProbe() = default;

void PingProbe::Ping(std::uint64_t window, long timestamp)
{
    Display* display = connection->x.display;
    if (!display)
        return;
    XEvent message{};
    message.xclient.type = ClientMessage;
    message.xclient.window = static_cast<::Window>(window);
    message.xclient.message_type = connection->protocols;
    message.xclient.format = 32;
    // The data follows _NET_WM_PING: the protocol atom, the timestamp, then the window again,
    // which the answer carries back to tell pings apart.
    message.xclient.data.l[0] = static_cast<long>(connection->ping);
    message.xclient.data.l[1] = timestamp;
    message.xclient.data.l[2] = static_cast<long>(window);
    XSendEvent(display, static_cast<::Window>(window), False, NoEventMask, &message);
    XSync(display, False);
}

bool PingProbe::Answered(std::uint64_t window, long timestamp, int timeoutMs)
{
    Display* display = connection->x.display;
    if (!display)
        return false;
    const std::pair<std::uint64_t, long> wanted(window, timestamp);
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;)
    {
        while (XPending(display) > 0)
        {
            XEvent event;
            XNextEvent(display, &event);
            const XClientMessageEvent& message = event.xclient;
            // Every pending event is taken off the queue whatever it is. Only a ping answer on the
            // root window is kept, by window and timestamp, for this call or a later one.
            if (event.type == ClientMessage && message.window == DefaultRootWindow(display) &&
                message.message_type == connection->protocols && message.format == 32 &&
                static_cast<Atom>(message.data.l[0]) == connection->ping)
                answers.emplace_back(static_cast<std::uint64_t>(message.data.l[2]), message.data.l[1]);
        }
        if (std::find(answers.begin(), answers.end(), wanted) != answers.end())
            return true;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0)
            return false;
        pollfd descriptor{ConnectionNumber(display), POLLIN, 0};
        // poll's result is not checked: whatever woke it, the queue is read again and the deadline
        // tested anew.
        poll(&descriptor, 1, static_cast<int>(left));
    }
}

std::vector<std::string> WindowProtocols(std::uint64_t window)
{
    XConnection connection;
    std::vector<std::string> names;
    Atom* atoms = nullptr;
    int count = 0;
    // No display, or a window without WM_PROTOCOLS, gives an empty list.
    if (!connection.display || !XGetWMProtocols(connection.display, static_cast<::Window>(window), &atoms, &count))
        return names;
    for (int i = 0; i < count; ++i)
    {
        char* name = XGetAtomName(connection.display, atoms[i]);
        if (name)
        {
            names.emplace_back(name);
            XFree(name);
        }
    }
    XFree(atoms);
    return names;
}

std::string WindowClientMachine(std::uint64_t window)
{
    XConnection connection;
    XTextProperty machine{};
    if (!connection.display || !XGetWMClientMachine(connection.display, static_cast<::Window>(window), &machine))
        return {};
    // The text takes nitems bytes rather than stopping at a zero byte.
    std::string text(reinterpret_cast<const char*>(machine.value), machine.nitems);
    XFree(machine.value);
    return text;
}

std::optional<unsigned long> MotifDecorations(std::uint64_t window)
{
    XConnection connection;
    if (!connection.display)
        return std::nullopt;
    const Atom hints = XInternAtom(connection.display, "_MOTIF_WM_HINTS", False);
    const std::vector<long> values = ReadLongs(connection.display, static_cast<::Window>(window), "_MOTIF_WM_HINTS", hints);
    constexpr long DecorationsGiven = 1L << 1;
    // values[2] counts only when bit 1 of the flags in values[0] is set: flags 2 with decorations
    // 0 gives 0, while flags 0 gives nullopt.
    if (values.size() < 3 || (values[0] & DecorationsGiven) == 0)
        return std::nullopt;
    return static_cast<unsigned long>(values[2]);
}

bool LetsClicksThrough(std::uint64_t window)
{
    XConnection connection;
    Display* display = connection.display;
    if (!display)
        return false;
    int count = 0;
    int ordering = 0;
    // The input shape is read from the outermost window, so a frame that still takes input makes
    // this false; zero rectangles means no point takes input.
    XRectangle* rectangles =
        XShapeGetRectangles(display, Outermost(display, static_cast<::Window>(window)), ShapeInput, &count, &ordering);
    if (rectangles)
        XFree(rectangles);
    return count == 0;
}

std::uint64_t OutermostWindow(std::uint64_t window)
{
    XConnection connection;
    if (!connection.display)
        return window;
    return Outermost(connection.display, static_cast<::Window>(window));
}

bool StackedAbove(std::uint64_t upper, std::uint64_t lower)
{
    XConnection connection;
    Display* display = connection.display;
    if (!display)
        return false;
    // Both windows are compared by their frames, since only the root's children are stacked
    // against one another.
    const ::Window top = Outermost(display, static_cast<::Window>(upper));
    const ::Window bottom = Outermost(display, static_cast<::Window>(lower));
    ::Window root = 0;
    ::Window parent = 0;
    ::Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count))
        return false;
    // Bottom-most first.
    const std::vector<::Window> stack(children, children + count);
    if (children)
        XFree(children);
    const auto at = [&](::Window window) { return std::find(stack.begin(), stack.end(), window); };
    // If either window is not among the root's children the answer is false; otherwise the later
    // position in the list is the higher one.
    return at(top) != stack.end() && at(bottom) != stack.end() && at(top) > at(bottom);
}

std::vector<long> FrameExtents(std::uint64_t window)
{
    XConnection connection;
    if (!connection.display)
        return {};
    // An empty vector when the property is missing or is not CARDINAL.
    return ReadLongs(connection.display, static_cast<::Window>(window), "_NET_FRAME_EXTENTS", XA_CARDINAL);
}

} // namespace xtest
