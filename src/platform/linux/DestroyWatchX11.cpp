#include "platform/DestroyWatch.hpp"

#include <SFML/Window/Window.hpp>

#include "platform/linux/OwnConnectionEvents.hpp"
#include "platform/linux/StructureReports.hpp"
#include "platform/linux/X11Common.hpp"

namespace platform {

void WatchDestruction(const sf::Window& window)
{
    Display* display = x11::Connection();
    const ::Window handle = x11::HandleOf(window);
    if (!display || handle == 0)
        return;
    // Reports that came before are taken first: they are not about where the window stands now.
    x11::ReadOwnEvents(display);
    x11::WatchStructure(display, handle);
}

void UnwatchDestruction(const sf::Window& window)
{
    if (const ::Window handle = x11::HandleOf(window); handle != 0)
        x11::ForgetStructure(handle);
}

bool WasDestroyed(const sf::Window& window)
{
    Display* display = x11::Connection();
    const ::Window handle = x11::HandleOf(window);
    if (!display || handle == 0)
        return false;
    x11::ReadOwnEvents(display);
    return x11::WasDestroyed(handle);
}

std::optional<sf::Vector2i> LastKnownPosition(const sf::Window& window)
{
    Display* display = x11::Connection();
    const ::Window handle = x11::HandleOf(window);
    if (!display || handle == 0)
        return std::nullopt;
    x11::ReadOwnEvents(display);
    const auto position = x11::LastPosition(handle);
    if (!position)
        return std::nullopt;
    return sf::Vector2i(position->first, position->second);
}

sf::Vector2i PositionOrLastKnown(const sf::Window& window, sf::Vector2i fallback)
{
    if (!WasDestroyed(window))
        return window.getPosition();
    return LastKnownPosition(window).value_or(fallback);
}

} // namespace platform
