#pragma once

namespace sf {
class Window;
}

namespace platform {

// Asks the window manager to offer no maximize button or action for the window, keeping its
// title bar, resize border and close button. Does nothing for a closed window or without X.
void RemoveMaximizeBox(sf::Window& window);

} // namespace platform
