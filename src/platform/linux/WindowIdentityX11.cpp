#include "platform/WindowIdentity.hpp"

#include <SFML/Window/Window.hpp>

#include <memory>

#include <unistd.h>

// Xlib after SFML and our own headers: its None, Bool and Status macros clash with
// ordinary names.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace platform {

namespace {

struct DisplayCloser
{
    void operator()(Display* display) const { XCloseDisplay(display); }
};

Display* Connection()
{
    static std::unique_ptr<Display, DisplayCloser> display(XOpenDisplay(nullptr));
    return display.get();
}

} // namespace

void NameWindow(sf::Window& window, const std::string& instance)
{
    Display* display = Connection();
    if (!display || !window.isOpen())
        return;
    const auto handle = static_cast<::Window>(window.getSystemHandle());
    std::string name = instance;
    std::string className = WindowClassName;
    XClassHint hint{};
    hint.res_name = name.data();
    hint.res_class = className.data();
    XSetClassHint(display, handle, &hint);
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
    const unsigned long pid = static_cast<unsigned long>(getpid());
    XChangeProperty(display, handle, pidAtom, XA_CARDINAL, 32, PropModeReplace,
        reinterpret_cast<const unsigned char*>(&pid), 1);
    XFlush(display);
}

std::string WindowInstanceName(const sf::Window& window)
{
    Display* display = Connection();
    if (!display || !window.isOpen())
        return {};
    XClassHint hint{};
    if (!XGetClassHint(display, static_cast<::Window>(window.getSystemHandle()), &hint))
        return {};
    std::string name = hint.res_name ? hint.res_name : "";
    if (hint.res_name)
        XFree(hint.res_name);
    if (hint.res_class)
        XFree(hint.res_class);
    return name;
}

} // namespace platform
