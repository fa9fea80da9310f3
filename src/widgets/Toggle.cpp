/*
 * An on/off switch whose face and state text are placed by the constructor and again by
 * SetPosition, the text always just right of the face's drawn edge. Update reads the public `on`
 * flag, so flipping it or replacing a text shows only after the next Update.
 */
#include "widgets/Toggle.hpp"

#include "widgets/Latin1.hpp"
#include "widgets/WidgetCommon.hpp"

#include <cmath>

Toggle::Toggle(int x, int y, int width, int height, sf::Color base, const sf::Font& font)
    : x(x), y(y), width(width), height(height), baseColor(base)
{
    // String, font and size are all set before the origin is measured below, so the vertical
    // centring uses real glyph bounds.
    stateText.setString(FromLatin1(offText));
    stateText.setFont(font);
    stateText.setCharacterSize(13);

    widgets::ShapeFace(body, x, y, width, height, base, 70, 2.0f);

    PlaceStateText();
    stateText.setFillColor(sf::Color::White);
    stateText.setOutlineColor(sf::Color::Black);
    stateText.setOutlineThickness(1.0f);
    stateText.setOrigin(0.0f, stateText.getLocalBounds().height / 2.0f);
}

void Toggle::SetPosition(int newX, int newY)
{
    x = newX;
    y = newY;
    body.setPosition(static_cast<float>(x), static_cast<float>(y));
    PlaceStateText();
}

void Toggle::SetOnText(const std::string& text)
{
    onText = text;
}

void Toggle::SetOffText(const std::string& text)
{
    offText = text;
}

bool Toggle::IsPressedBy(const sf::Event& event, int mouseX, int mouseY) const
{
    return widgets::IsPressInside(event, x, y, width, height, mouseX, mouseY);
}

void Toggle::Update(sf::Time, int, int)
{
    if (on) {
        // Darkened by 80 while on; Darker also makes this shade fully opaque.
        body.setFillColor(widgets::Darker(baseColor, 80));
        stateText.setString(FromLatin1(onText));
    } else {
        body.setFillColor(baseColor);
        stateText.setString(FromLatin1(offText));
    }
    // Keeps the text on whole pixels.
    const sf::Vector2f origin = stateText.getOrigin();
    stateText.setOrigin(std::trunc(origin.x), std::trunc(origin.y));
}

void Toggle::PlaceStateText()
{
    // Right of the face's outer edge (outline included), slightly below its top.
    const sf::FloatRect face = body.getGlobalBounds();
    stateText.setPosition(widgets::WholePixel(face.left + face.width + 2.0f, face.top + 3.0f));
}
