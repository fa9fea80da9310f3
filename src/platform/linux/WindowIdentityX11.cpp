/*
 * Names a window and reads its name back through the shared connection. NameWindow uses
 * SetIdentity to write the instance, class and process id, then flushes so the window manager sees
 * them at once. A closed window, or no connection, gives an empty name.
 */
#include "platform/WindowIdentity.hpp"

#include <SFML/Window/Window.hpp>

#include "platform/linux/X11Common.hpp"

#include <X11/Xutil.h>

namespace platform {

void NameWindow(sf::Window& window, const std::string& instance)
{
    Display* display = x11::Connection();
    const ::Window handle = x11::HandleOf(window);
    if (!display || handle == 0)
        return;
    x11::SetIdentity(display, handle, instance);
    XFlush(display);
}

std::string WindowInstanceName(const sf::Window& window)
{
    Display* display = x11::Connection();
    const ::Window handle = x11::HandleOf(window);
    if (!display || handle == 0)
        return {};
    XClassHint hint{};
    if (!XGetClassHint(display, handle, &hint))
        return {};
    // Both strings from the hint are held so both are released, though only the name is returned.
    const x11::XPtr<char> name(hint.res_name);
    const x11::XPtr<char> className(hint.res_class);
    return name ? std::string(name.get()) : std::string();
}

} // namespace platform
