#pragma once

namespace sf {
class Window;
}

namespace platform {

// Keeps the window above all ordinary windows (true) or returns it to the ordinary order
// (false), without moving or resizing it. Does nothing for a window that is not open.
void SetTopmost(sf::Window& window, bool topmost);

} // namespace platform
