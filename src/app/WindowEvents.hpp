#pragma once

#include <SFML/Window/Event.hpp>
#include <SFML/Window/Window.hpp>

// The window's next event, as sf::Window::pollEvent gives it. A window made on the program's
// own X connection (a see-through one) gets the window manager's close request there: it comes
// out here as the Closed event SFML gives for its own windows, so every window answers its
// close button as it does at full opacity.
bool PollWindowEvent(sf::Window& window, sf::Event& event);
