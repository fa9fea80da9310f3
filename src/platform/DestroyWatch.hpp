#pragma once

#include <SFML/System/Vector2.hpp>

#include <optional>

namespace sf {
class Window;
}

namespace platform {

// SFML 2.5 says nothing when another program destroys one of our windows (xdotool windowclose,
// a tool that kills windows), and asking it where such a window stood never returns. These
// watch a window on the program's own connection instead.

// Watches the window for its destruction and its moves; again after every re-creation (a new
// system window).
void WatchDestruction(const sf::Window& window);

// Stops watching the window before the program closes it or makes it anew: its destruction is
// then the program's own.
void UnwatchDestruction(const sf::Window& window);

// Whether the watched window was destroyed by another program. Reads every report waiting.
bool WasDestroyed(const sf::Window& window);

// Where the watched window stood by the last report of its moves, as sf::Window::getPosition
// gives it (its frame's top-left corner under a window manager that says how large the frame
// is), also once it is destroyed; none before any report. Reads every report waiting.
std::optional<sf::Vector2i> LastKnownPosition(const sf::Window& window);

// Where the window stands (sf::Window::getPosition); once another program destroyed it, where
// it stood last, else `fallback`.
sf::Vector2i PositionOrLastKnown(const sf::Window& window, sf::Vector2i fallback);

} // namespace platform
