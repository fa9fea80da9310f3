/*
 * Removes the maximize button by replacing the window's Motif hints with those of a titled,
 * resizable, closable style, then flushes so the window manager applies them.
 */
#include "platform/WindowStyle.hpp"

#include <SFML/Window/Window.hpp>
#include <SFML/Window/WindowStyle.hpp>

#include "platform/linux/X11Common.hpp"

namespace platform {

void RemoveMaximizeBox(sf::Window& window)
{
    Display* display = x11::Connection();
    const ::Window handle = x11::HandleOf(window);
    if (!display || handle == 0)
        return;
    x11::SetMotifHints(display, handle, MotifHintsFor(sf::Style::Titlebar | sf::Style::Resize | sf::Style::Close));
    XFlush(display);
}

} // namespace platform
