/*
 * Shared Xlib helpers for the Linux platform code: one process-wide connection, handle lookup,
 * atom interning, typed property reads, and writes of a window's identity and Motif hints.
 * ReadLongs and ReadBytes both go through ReadProperty, which gives nothing when the request
 * fails, the property is absent or its type differs, and then each checks the format it expects.
 * RecordError only sets the flag that ErrorSeen returns, so a handler installed around requests
 * turns server errors into that flag.
 */
#include <SFML/Window/Window.hpp>

#include <unistd.h>

#include "platform/WindowIdentity.hpp"
#include "platform/linux/X11Common.hpp"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

namespace platform::x11 {

namespace {

struct Property
{
    XPtr<unsigned char> data;
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
};

// maxCount is counted in 32-bit units, so a longer property is cut short and the rest is left
// unread.
std::optional<Property> ReadProperty(Display* display, ::Window window, Atom property, Atom type, long maxCount)
{
    Property read;
    unsigned long remaining = 0;
    unsigned char* raw = nullptr;
    if (XGetWindowProperty(display, window, property, 0, maxCount, False, type, &read.type, &read.format,
            &read.count, &remaining, &raw) != Success)
        return std::nullopt;
    read.data.reset(raw);
    if (!read.data || read.type != type)
        return std::nullopt;
    return read;
}

} // namespace

Display* Connection()
{
    // The connection is opened on the first call and kept for the rest of the process; if the open
    // fails, the result stays null and is never retried.
    static DisplayPtr display(XOpenDisplay(nullptr));
    return display.get();
}

::Window HandleOf(const sf::Window& window)
{
    return window.isOpen() ? static_cast<::Window>(window.getSystemHandle()) : 0;
}

Atom Intern(Display* display, const char* name)
{
    // Passing False creates the atom when the server does not have it yet.
    return XInternAtom(display, name, False);
}

std::vector<unsigned long> ReadLongs(Display* display, ::Window window, Atom property, Atom type, long maxCount)
{
    const std::optional<Property> read = ReadProperty(display, window, property, type, maxCount);
    if (!read || read->format != 32)
        return {};
    // Xlib hands format 32 data over as one C long per item, even where long is 64 bits.
    const auto* values = reinterpret_cast<const unsigned long*>(read->data.get());
    return std::vector<unsigned long>(values, values + read->count);
}

std::optional<std::string> ReadBytes(Display* display, ::Window window, Atom property, Atom type, long maxCount)
{
    const std::optional<Property> read = ReadProperty(display, window, property, type, maxCount);
    if (!read || read->format != 8)
        return std::nullopt;
    return std::string(reinterpret_cast<const char*>(read->data.get()), read->count);
}

void SetIdentity(Display* display, ::Window window, const std::string& instance)
{
    std::string name = instance;
    std::string className = WindowClassName;
    XClassHint hint{};
    // XClassHint takes non-const pointers, so it points into local copies that live until
    // XSetClassHint returns.
    hint.res_name = name.data();
    hint.res_class = className.data();
    XSetClassHint(display, window, &hint);
    const unsigned long pid = static_cast<unsigned long>(getpid());
    // The pid is stored as one CARDINAL in an unsigned long, the form Xlib expects for format 32.
    XChangeProperty(display, window, Intern(display, "_NET_WM_PID"), XA_CARDINAL, 32, PropModeReplace,
        reinterpret_cast<const unsigned char*>(&pid), 1);
}

void SetMotifHints(Display* display, ::Window window, const MotifHints& hints)
{
    const Atom atom = Intern(display, "_MOTIF_WM_HINTS");
    // Five format-32 items are taken from hints, so the hints are read as five longs.
    XChangeProperty(display, window, atom, atom, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(&hints),
        5);
}

namespace detail {

bool& ErrorSeen()
{
    static bool seen = false;
    return seen;
}

int RecordError(Display*, XErrorEvent*)
{
    ErrorSeen() = true;
    // The return value is ignored by Xlib, and the flag stays set until a caller clears it through
    // ErrorSeen.
    return 0;
}

} // namespace detail

} // namespace platform::x11
