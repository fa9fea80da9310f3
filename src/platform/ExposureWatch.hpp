#pragma once

namespace sf {
class Window;
}

namespace platform {

// SFML 2.5 does not report that the X server lost part of a window's picture (the window was
// uncovered, mapped again, or grew), which a window that is not redrawn at every pass must
// know. These ask the server for those reports on the program's own connection.

// Asks for the window's exposure reports; again after every re-creation (a new system window).
void WatchExposures(const sf::Window& window);

// Whether the window was exposed since the last call for it. Reads every report waiting.
bool TakeExposure(const sf::Window& window);

} // namespace platform
