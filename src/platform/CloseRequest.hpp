#pragma once

namespace sf {
class Window;
}

namespace platform {

// A window manager asks a window to close (its close button, Alt+F4) and checks that the
// program still answers (a ping) with messages to the X connection that made the window. SFML
// handles them for its own windows; the see-through windows are made on the program's own
// connection, where this reads them.

// Whether the window manager asked to close the window since the last call for it. Reads every
// message waiting on the program's own connection, answering each ping at once.
bool TakeCloseRequest(const sf::Window& window);

} // namespace platform
