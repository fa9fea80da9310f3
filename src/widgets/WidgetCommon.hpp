#pragma once

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/Text.hpp>
#include <SFML/System/Vector2.hpp>
#include <SFML/Window/Event.hpp>

#include <algorithm>
#include <cmath>

// Small rules shared by every control of the widget kit.
namespace widgets {

// Each of red, green and blue lowered by `amount`, stopping at 0; the shade is always opaque.
inline sf::Color Darker(sf::Color color, int amount)
{
    auto lower = [amount](sf::Uint8 channel) {
        return static_cast<sf::Uint8>(channel < amount ? 0 : channel - amount);
    };
    return sf::Color(lower(color.r), lower(color.g), lower(color.b), 255);
}

// Half-open hit test: the right and bottom edges are outside, and a negative width or
// height describes the same rectangle from its other corner.
inline bool Contains(int x, int y, int width, int height, int px, int py)
{
    return std::min(x, x + width) <= px && px < std::max(x, x + width)
        && std::min(y, y + height) <= py && py < std::max(y, y + height);
}

inline bool Contains(const sf::IntRect& rect, int px, int py)
{
    return Contains(rect.left, rect.top, rect.width, rect.height, px, py);
}

// A left mouse press; its position is the pointer read once per pass, not the event's own.
inline bool IsLeftPress(const sf::Event& event)
{
    return event.type == sf::Event::MouseButtonPressed && event.mouseButton.button == sf::Mouse::Left;
}

inline bool IsRightPress(const sf::Event& event)
{
    return event.type == sf::Event::MouseButtonPressed && event.mouseButton.button == sf::Mouse::Right;
}

// Only the first finger presses a control; it is tested at the event's own touch point.
inline bool IsFirstFingerTouch(const sf::Event& event)
{
    return event.type == sf::Event::TouchBegan && event.touch.finger == 0;
}

// Centres a text's origin on whole pixels so that a centred label is not blurred.
inline void CentreOrigin(sf::Text& text)
{
    const sf::FloatRect bounds = text.getLocalBounds();
    text.setOrigin(std::floor(bounds.left + bounds.width / 2.0f), std::floor(bounds.top + bounds.height / 2.0f));
}

// A point computed in single precision, cut toward zero to a whole pixel.
inline sf::Vector2f WholePixel(float x, float y)
{
    return sf::Vector2f(std::trunc(x), std::trunc(y));
}

} // namespace widgets
