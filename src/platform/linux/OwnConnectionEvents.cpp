#include "platform/linux/OwnConnectionEvents.hpp"

#include "platform/linux/InputRegion.hpp"
#include "platform/linux/StructureReports.hpp"
#include "platform/linux/X11Common.hpp"

#include <unordered_set>

namespace platform::x11 {

namespace {

// Windows with a report not yet asked about.
std::unordered_set<::Window>& ExposedWindows()
{
    static std::unordered_set<::Window> exposed;
    return exposed;
}

std::unordered_set<::Window>& WindowsAskedToClose()
{
    static std::unordered_set<::Window> asked;
    return asked;
}

std::unordered_set<::Window>& ClickThroughWindows()
{
    static std::unordered_set<::Window> clickThrough;
    return clickThrough;
}

// The EWMH answer to _NET_WM_PING: the message itself, sent back to the root window, where the
// window manager listens.
void AnswerPing(Display* display, XClientMessageEvent message)
{
    const ::Window root = DefaultRootWindow(display);
    message.window = root;
    XEvent reply{};
    reply.xclient = message;
    XSendEvent(display, root, False, SubstructureNotifyMask | SubstructureRedirectMask, &reply);
}

} // namespace

void ReadOwnEvents(Display* display)
{
    const Atom protocols = Intern(display, "WM_PROTOCOLS");
    const Atom deleteWindow = Intern(display, "WM_DELETE_WINDOW");
    const Atom ping = Intern(display, "_NET_WM_PING");
    bool sent = false;
    while (XEventsQueued(display, QueuedAfterReading) > 0)
    {
        XEvent event;
        XNextEvent(display, &event);
        NoteStructure(display, event);
        if (event.type == Expose)
        {
            ExposedWindows().insert(event.xexpose.window);
        }
        else if (event.type == ClientMessage && event.xclient.message_type == protocols && event.xclient.format == 32)
        {
            const Atom request = static_cast<Atom>(event.xclient.data.l[0]);
            if (request == ping)
            {
                AnswerPing(display, event.xclient);
                sent = true;
            }
            else if (request == deleteWindow)
            {
                WindowsAskedToClose().insert(event.xclient.window);
            }
        }
        else if (event.type == MapNotify && ClickThroughWindows().count(event.xmap.window) > 0)
        {
            // A window manager hears of a window's input region through the shape reports it
            // asks for while it takes the window into its frame, after the region was set:
            // once it has shown the window, one more report lets the frame pass the clicks too.
            // Only a window still ours: the report may have waited here while its window was
            // let go and destroyed.
            MakeClickThrough(display, event.xmap.window);
            sent = true;
        }
    }
    // The manager is waiting: what it was sent must not sit in our output buffer.
    if (sent)
        XFlush(display);
}

bool TakeExposure(::Window window)
{
    return ExposedWindows().erase(window) > 0;
}

bool TakeDeleteRequest(::Window window)
{
    return WindowsAskedToClose().erase(window) > 0;
}

void KeepClickThrough(::Window window)
{
    ClickThroughWindows().insert(window);
}

void LetGo(::Window window)
{
    ExposedWindows().erase(window);
    WindowsAskedToClose().erase(window);
    ClickThroughWindows().erase(window);
    ForgetStructure(window);
}

} // namespace platform::x11
