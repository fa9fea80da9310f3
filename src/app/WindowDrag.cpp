/*
 * Keeps the drag state in the caller's two variables. The offset is taken from desktop pointer
 * coordinates rather than the event's window-relative ones, so the window moving under the pointer
 * does not skew it.
 */
#include "app/WindowDrag.hpp"

#include <SFML/Window/Mouse.hpp>

void FollowDrag(sf::Window& window, const sf::Event& event, bool& dragging, sf::Vector2i& offset)
{
    if (event.type == sf::Event::MouseButtonPressed && event.mouseButton.button == sf::Mouse::Left)
    {
        offset = window.getPosition() - sf::Mouse::getPosition();
        dragging = true;
    }
    else if (event.type == sf::Event::MouseButtonReleased && event.mouseButton.button == sf::Mouse::Left)
    {
        dragging = false;
    }
    else if (event.type == sf::Event::MouseMoved && dragging)
    {
        window.setPosition(sf::Mouse::getPosition() + offset);
    }
}
