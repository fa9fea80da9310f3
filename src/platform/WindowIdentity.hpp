#pragma once

#include <string>

namespace sf {
class Window;
}

namespace platform {

// The class name every window of the program carries.
inline const std::string WindowClassName = "Quenlow";

// Gives the window the process id (_NET_WM_PID) and a WM_CLASS whose instance names the window
// (for example "quenlow-sack"), so window-manager rules and tests can tell the windows apart.
// Does nothing for a closed window or without a display.
void NameWindow(sf::Window& window, const std::string& instance);

// The instance part of the window's WM_CLASS; empty when it has none.
std::string WindowInstanceName(const sf::Window& window);

} // namespace platform
