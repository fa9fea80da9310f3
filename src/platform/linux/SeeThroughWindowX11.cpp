#include "platform/SeeThroughWindow.hpp"

#include <SFML/Window/Window.hpp>
#include <SFML/Window/WindowStyle.hpp>

#include <chrono>
#include <vector>

#include <unistd.h>

#include "platform/linux/InputRegion.hpp"
#include "platform/linux/OwnConnectionEvents.hpp"
#include "platform/linux/X11Common.hpp"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

namespace platform {

namespace {

struct MadeWindow
{
    const sf::Window* owner; // null once the window is retired
    ::Window handle;
    Colormap colormap;
    std::chrono::steady_clock::time_point retiredAt{};
};

// SFML sends its last requests for a window it lets go of on its own connection, which may be
// flushed later than ours: a window is hidden at once and destroyed only after this spell, so
// those requests never meet a destroyed window.
constexpr auto RetiredSpell = std::chrono::seconds(2);

std::vector<MadeWindow>& MadeWindows()
{
    static std::vector<MadeWindow> windows;
    return windows;
}

// What SFML gives its own windows: the window manager may ask the window to close and may ping
// it (OwnConnectionEvents answers both), and knows the machine of _NET_WM_PID, which it needs
// before it offers to end a program that stopped answering.
void SetProtocols(Display* display, ::Window handle)
{
    Atom protocols[] = {x11::Intern(display, "WM_DELETE_WINDOW"), x11::Intern(display, "_NET_WM_PING")};
    XSetWMProtocols(display, handle, protocols, 2);
    char host[256] = {};
    if (gethostname(host, sizeof host - 1) != 0)
        return;
    char* names[] = {host};
    XTextProperty machine{};
    if (!XStringListToTextProperty(names, 1, &machine))
        return;
    XSetWMClientMachine(display, handle, &machine);
    XFree(machine.value);
}

void Destroy(Display* display, const MadeWindow& made)
{
    XDestroyWindow(display, made.handle);
    XFreeColormap(display, made.colormap);
}

} // namespace

bool CreateSeeThroughWindow(sf::Window& window, const SeeThroughRequest& request)
{
    window.close();
    ReleaseClosedWindows();

    Display* display = x11::Connection();
    XVisualInfo visual{};
    if (!display || !XMatchVisualInfo(display, DefaultScreen(display), 32, TrueColor, &visual))
    {
        window.create(sf::VideoMode(request.width, request.height, 32), request.title, request.style);
        window.setPosition(request.position);
        return false;
    }

    const ::Window root = RootWindow(display, visual.screen);
    XSetWindowAttributes attributes{};
    attributes.colormap = XCreateColormap(display, root, visual.visual, AllocNone);
    attributes.border_pixel = 0;
    attributes.background_pixel = 0;
    const ::Window handle = XCreateWindow(display, root, request.position.x, request.position.y, request.width,
        request.height, 0, 32, InputOutput, visual.visual, CWColormap | CWBorderPixel | CWBackPixel, &attributes);

    // Asked for before the window manager first sees the window.
    XSizeHints size{};
    size.flags = USPosition | USSize;
    size.x = request.position.x;
    size.y = request.position.y;
    size.width = static_cast<int>(request.width);
    size.height = static_cast<int>(request.height);
    XSetWMNormalHints(display, handle, &size);
    // A frame would catch the clicks the window lets through: no decorations (sf::Style::None,
    // which Xlib's None hides here).
    x11::SetMotifHints(display, handle, MotifHintsFor(request.clickThrough ? std::uint32_t{0} : request.style));
    if (request.clickThrough)
    {
        x11::MakeClickThrough(display, handle);
        // The window manager's frame must learn of the region too: see ReadOwnEvents.
        XSelectInput(display, handle, StructureNotifyMask);
        x11::KeepClickThrough(handle);
    }
    SetProtocols(display, handle);
    x11::SetIdentity(display, handle, request.instance.empty() ? std::string("quenlow") : request.instance);
    XMapWindow(display, handle);
    // SFML works on its own connection: the window must exist on the server before it is handed over.
    XSync(display, False);

    MadeWindows().push_back({&window, handle, attributes.colormap});
    window.create(static_cast<sf::WindowHandle>(handle));
    window.setTitle(request.title);
    window.setPosition(request.position);
    return true;
}

void ReleaseClosedWindows()
{
    Display* display = x11::Connection();
    if (!display)
        return;
    const auto now = std::chrono::steady_clock::now();
    std::vector<MadeWindow>& windows = MadeWindows();
    bool changed = false;
    for (auto it = windows.begin(); it != windows.end();)
    {
        if (it->owner &&
            (!it->owner->isOpen() || it->owner->getSystemHandle() != static_cast<sf::WindowHandle>(it->handle)))
        {
            XUnmapWindow(display, it->handle);
            x11::LetGo(it->handle);
            it->owner = nullptr;
            it->retiredAt = now;
            changed = true;
        }
        if (!it->owner && now - it->retiredAt >= RetiredSpell)
        {
            Destroy(display, *it);
            it = windows.erase(it);
            changed = true;
            continue;
        }
        ++it;
    }
    if (changed)
        XFlush(display);
}

bool HasAlphaVisual(const sf::Window& window)
{
    Display* display = x11::Connection();
    const ::Window handle = x11::HandleOf(window);
    if (!display || handle == 0)
        return false;
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display, handle, &attributes))
        return false;
    return attributes.depth == 32;
}

bool IsClickThrough(const sf::Window& window)
{
    Display* display = x11::Connection();
    const ::Window handle = x11::HandleOf(window);
    return display && handle != 0 && x11::IsClickThrough(display, handle);
}

std::optional<sf::Color> WindowPixel(const sf::Window& window, int x, int y)
{
    Display* display = x11::Connection();
    const ::Window handle = x11::HandleOf(window);
    if (!display || handle == 0 || x < 0 || y < 0)
        return std::nullopt;
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display, handle, &attributes) || x >= attributes.width || y >= attributes.height)
        return std::nullopt;
    XImage* image = XGetImage(display, handle, x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image)
        return std::nullopt;
    const unsigned long pixel = XGetPixel(image, 0, 0);
    XDestroyImage(image);
    const auto channel = [&](unsigned long mask) {
        if (mask == 0)
            return std::uint8_t{0};
        int shift = 0;
        while (((mask >> shift) & 1UL) == 0)
            ++shift;
        return static_cast<std::uint8_t>((pixel & mask) >> shift);
    };
    const Visual* visual = attributes.visual;
    const std::uint8_t alpha = attributes.depth == 32 ? static_cast<std::uint8_t>(pixel >> 24) : 255;
    return sf::Color(channel(visual->red_mask), channel(visual->green_mask), channel(visual->blue_mask), alpha);
}

} // namespace platform
