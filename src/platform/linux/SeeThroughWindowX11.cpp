#include "platform/SeeThroughWindow.hpp"
#include "platform/WindowIdentity.hpp"

#include <SFML/Window/Window.hpp>
#include <SFML/Window/WindowStyle.hpp>

#include <chrono>
#include <memory>
#include <vector>

#include <unistd.h>

// Xlib after SFML and our own headers: its None, Bool and Status macros clash with
// ordinary names.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xfixes.h>
#include <X11/extensions/shape.h>

namespace platform {

namespace {

struct DisplayCloser
{
    void operator()(Display* display) const { XCloseDisplay(display); }
};

// The windows we make live on this connection: they go away when it closes, at the latest
// when the program ends.
Display* Connection()
{
    static std::unique_ptr<Display, DisplayCloser> display(XOpenDisplay(nullptr));
    return display.get();
}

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

// Motif window-manager hints, as SFML asks for its own windows.
struct MotifHints
{
    unsigned long flags;
    unsigned long functions;
    unsigned long decorations;
    long inputMode;
    unsigned long status;
};

constexpr unsigned long HintsFunctions = 1UL << 0;
constexpr unsigned long HintsDecorations = 1UL << 1;
constexpr unsigned long FunctionResize = 1UL << 1;
constexpr unsigned long FunctionMove = 1UL << 2;
constexpr unsigned long FunctionMinimize = 1UL << 3;
constexpr unsigned long FunctionClose = 1UL << 5;
constexpr unsigned long DecorBorder = 1UL << 1;
constexpr unsigned long DecorResizeHandle = 1UL << 2;
constexpr unsigned long DecorTitle = 1UL << 3;
constexpr unsigned long DecorMenu = 1UL << 4;
constexpr unsigned long DecorMinimize = 1UL << 5;

void SetDecorations(Display* display, ::Window handle, std::uint32_t style)
{
    MotifHints hints{};
    hints.flags = HintsFunctions | HintsDecorations;
    hints.functions = FunctionMove;
    if (style & sf::Style::Titlebar)
    {
        hints.decorations |= DecorBorder | DecorTitle | DecorMenu | DecorMinimize;
        hints.functions |= FunctionMinimize;
    }
    if (style & sf::Style::Resize)
    {
        hints.decorations |= DecorBorder | DecorResizeHandle;
        hints.functions |= FunctionResize;
    }
    if (style & sf::Style::Close)
        hints.functions |= FunctionClose;
    const Atom atom = XInternAtom(display, "_MOTIF_WM_HINTS", False);
    XChangeProperty(display, handle, atom, atom, 32, PropModeReplace, reinterpret_cast<unsigned char*>(&hints), 5);
}

// An empty input region: the pointer reaches whatever lies below the window.
void MakeClickThrough(Display* display, ::Window handle)
{
    int eventBase = 0;
    int errorBase = 0;
    if (!XFixesQueryExtension(display, &eventBase, &errorBase))
        return;
    XserverRegion region = XFixesCreateRegion(display, nullptr, 0);
    XFixesSetWindowShapeRegion(display, handle, ShapeInput, 0, 0, region);
    XFixesDestroyRegion(display, region);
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

    Display* display = Connection();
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
    SetDecorations(display, handle, request.style);
    if (request.clickThrough)
        MakeClickThrough(display, handle);
    XClassHint classHint{};
    std::string instance = request.instance.empty() ? std::string("quenlow") : request.instance;
    std::string className = WindowClassName;
    classHint.res_name = instance.data();
    classHint.res_class = className.data();
    XSetClassHint(display, handle, &classHint);
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
    const unsigned long pid = static_cast<unsigned long>(getpid());
    XChangeProperty(display, handle, pidAtom, XA_CARDINAL, 32, PropModeReplace,
        reinterpret_cast<const unsigned char*>(&pid), 1);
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
    Display* display = Connection();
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
    Display* display = Connection();
    if (!display || !window.isOpen())
        return false;
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display, static_cast<::Window>(window.getSystemHandle()), &attributes))
        return false;
    return attributes.depth == 32;
}

bool IsClickThrough(const sf::Window& window)
{
    Display* display = Connection();
    int eventBase = 0;
    int errorBase = 0;
    if (!display || !window.isOpen() || !XShapeQueryExtension(display, &eventBase, &errorBase))
        return false;
    int count = 0;
    int ordering = 0;
    XRectangle* rectangles =
        XShapeGetRectangles(display, static_cast<::Window>(window.getSystemHandle()), ShapeInput, &count, &ordering);
    if (rectangles)
        XFree(rectangles);
    return count == 0;
}

std::optional<sf::Color> WindowPixel(const sf::Window& window, int x, int y)
{
    Display* display = Connection();
    if (!display || !window.isOpen() || x < 0 || y < 0)
        return std::nullopt;
    const auto handle = static_cast<::Window>(window.getSystemHandle());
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
