#pragma once

#include <SFML/System/Vector2.hpp>
#include <SFML/Window/Event.hpp>
#include <SFML/Window/Window.hpp>

// How a frameless window follows the pointer: a left press starts a drag and keeps the
// window's offset from the pointer, moving the pointer then moves the window with it, and a
// left release ends the drag. Other events leave both untouched.
void FollowDrag(sf::Window& window, const sf::Event& event, bool& dragging, sf::Vector2i& offset);
