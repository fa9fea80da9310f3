#pragma once

#include "widgets/RoundedRectangleShape.hpp"

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/Text.hpp>
#include <SFML/Graphics/VertexArray.hpp>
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

// The press rule of buttons and toggles: a left press with the pointer inside the hit
// rectangle, or a first-finger touch whose own point is inside it.
inline bool IsPressInside(const sf::Event& event, int x, int y, int width, int height, int mouseX, int mouseY)
{
    if (IsFirstFingerTouch(event))
        return Contains(x, y, width, height, event.touch.x, event.touch.y);
    if (IsLeftPress(event))
        return Contains(x, y, width, height, mouseX, mouseY);
    return false;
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

// The rounded face of a button, toggle or text input at (x, y): 6 px narrower and lower than
// the hit rectangle, with small rounded corners and an outline `outlineDarkening` darker than
// `base`. The outline lies outside the face, so the whole drawn shape begins up and left of
// the hit rectangle.
inline void ShapeFace(sf::RoundedRectangleShape& face, int x, int y, int width, int height, sf::Color base,
    int outlineDarkening, float outlineThickness)
{
    face.setSize(sf::Vector2f(static_cast<float>(width - 6), static_cast<float>(height - 6)));
    face.setCornerRadius(1.0f);
    face.setCornerPointCount(6);
    face.setPosition(static_cast<float>(x), static_cast<float>(y));
    face.setFillColor(base);
    face.setOutlineColor(Darker(base, outlineDarkening));
    face.setOutlineThickness(outlineThickness);
}

// Appends a rectangle of one colour to a quad list, corners clockwise from the top left.
inline void AppendQuad(sf::VertexArray& quads, float left, float top, float right, float bottom, sf::Color color)
{
    quads.append(sf::Vertex(sf::Vector2f(left, top), color));
    quads.append(sf::Vertex(sf::Vector2f(right, top), color));
    quads.append(sf::Vertex(sf::Vector2f(right, bottom), color));
    quads.append(sf::Vertex(sf::Vector2f(left, bottom), color));
}

// Appends an untinted rectangle showing the texture from (u, v) to (uRight, vBottom), corners
// clockwise from the top left.
inline void AppendTexturedQuad(sf::VertexArray& quads, float left, float top, float right, float bottom, float u,
    float v, float uRight, float vBottom)
{
    quads.append(sf::Vertex(sf::Vector2f(left, top), sf::Color::White, sf::Vector2f(u, v)));
    quads.append(sf::Vertex(sf::Vector2f(right, top), sf::Color::White, sf::Vector2f(uRight, v)));
    quads.append(sf::Vertex(sf::Vector2f(right, bottom), sf::Color::White, sf::Vector2f(uRight, vBottom)));
    quads.append(sf::Vertex(sf::Vector2f(left, bottom), sf::Color::White, sf::Vector2f(u, vBottom)));
}

} // namespace widgets
