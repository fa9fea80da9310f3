#pragma once

#include <SFML/Window/WindowHandle.hpp>

#include <cstdint>

namespace sf {
class Window;
}

namespace platform {

// What the window manager and other programs see of one of our windows.

// The window carries the "above" state (_NET_WM_STATE_ABOVE).
bool IsKeptAbove(const sf::Window& window);

// The process id the window carries (_NET_WM_PID); 0 when it has none.
std::uint32_t WindowProcessId(const sf::Window& window);

// The system window exists and is shown on the screen.
bool IsShownOnScreen(sf::WindowHandle handle);

} // namespace platform
