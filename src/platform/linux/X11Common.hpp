#pragma once

// Pieces every X11 implementation here shares. Include after SFML and our own headers:
// Xlib's None, Bool and Status macros clash with ordinary names.

#include "platform/linux/MotifHints.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <X11/Xlib.h>

namespace sf {
class Window;
}

namespace platform::x11 {

// Owners for what Xlib allocates and for a connection.
struct XFreeDeleter
{
    void operator()(void* data) const
    {
        if (data != nullptr)
            XFree(data);
    }
};
template <typename T>
using XPtr = std::unique_ptr<T, XFreeDeleter>;

struct DisplayCloser
{
    void operator()(Display* display) const { XCloseDisplay(display); }
};
using DisplayPtr = std::unique_ptr<Display, DisplayCloser>;

// SFML's connection is private to it, so requests about the program's windows go through one
// connection of our own, opened at first use. The windows made on it go away when it closes,
// at the latest when the program ends. Null without a display.
Display* Connection();

// The X window of an SFML window; 0 while it is closed.
::Window HandleOf(const sf::Window& window);

Atom Intern(Display* display, const char* name);

// A property of 32-bit values, which Xlib hands back as longs: at most maxCount of them,
// none when the window lacks the property or it has another type or format.
std::vector<unsigned long> ReadLongs(Display* display, ::Window window, Atom property, Atom type,
    long maxCount = 1024);

// A property of 8-bit values; nullopt when the window lacks it or it has another type or format.
std::optional<std::string> ReadBytes(Display* display, ::Window window, Atom property, Atom type,
    long maxCount = 1024);

// WM_CLASS (the instance given, the program's class name) and _NET_WM_PID of the window.
void SetIdentity(Display* display, ::Window window, const std::string& instance);

void SetMotifHints(Display* display, ::Window window, const MotifHints& hints);

// Whether the server keeps a list of monitors (RandR 1.5); an older one would answer a request
// for it with an error.
bool HasMonitorList(Display* display);

namespace detail {
bool& ErrorSeen();
int RecordError(Display*, XErrorEvent*);
} // namespace detail

// Runs requests that may fail and waits for the server's answer, with the errors caught
// instead of reaching the program's handler; false when one failed. Errors of requests made
// before are reported as usual.
template <typename Requests>
bool WithoutErrorReports(Display* display, Requests requests)
{
    XSync(display, False);
    detail::ErrorSeen() = false;
    const XErrorHandler previous = XSetErrorHandler(detail::RecordError);
    requests();
    XSync(display, False);
    XSetErrorHandler(previous);
    return !detail::ErrorSeen();
}

} // namespace platform::x11
