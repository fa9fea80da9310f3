#include "platform/CloseRequest.hpp"

#include <SFML/Window/Window.hpp>

#include "platform/linux/OwnConnectionEvents.hpp"
#include "platform/linux/X11Common.hpp"

namespace platform {

bool TakeCloseRequest(const sf::Window& window)
{
    Display* display = x11::Connection();
    if (!display)
        return false;
    // Also for a closed window: the pings of the others must not wait.
    x11::ReadOwnEvents(display);
    const ::Window handle = x11::HandleOf(window);
    return handle != 0 && x11::TakeDeleteRequest(handle);
}

} // namespace platform
