#include "platform/WindowStyle.hpp"

#include <SFML/Window/Window.hpp>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace platform {

namespace {

// Motif window-manager hints: the one portable way to ask a manager to drop the maximize
// function of a window. Most managers honour it; openbox deliberately keeps its buttons.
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

} // namespace

void RemoveMaximizeBox(sf::Window& window)
{
    if (!window.isOpen())
        return;
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return;
    const auto handle = static_cast<::Window>(window.getSystemHandle());
    const Atom hintsAtom = XInternAtom(display, "_MOTIF_WM_HINTS", False);
    MotifHints hints{};
    hints.flags = HintsFunctions | HintsDecorations;
    hints.functions = FunctionResize | FunctionMove | FunctionMinimize | FunctionClose;
    hints.decorations = DecorBorder | DecorResizeHandle | DecorTitle | DecorMenu | DecorMinimize;
    XChangeProperty(display, handle, hintsAtom, hintsAtom, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(&hints), 5);
    XFlush(display);
    XCloseDisplay(display);
}

} // namespace platform
