/*
 * Applies a TextStyle's size, fill and outline settings and the given font to an SFML text.
 */
#include "app/ApplyTextStyle.hpp"

void ApplyTextStyle(sf::Text& text, const TextStyle& style, const sf::Font& font)
{
    text.setFont(font);
    text.setCharacterSize(style.characterSize);
    text.setFillColor(style.fill);
    text.setOutlineColor(style.outlineColor);
    text.setOutlineThickness(style.outlineThickness);
    // Without a position, the text keeps its own.
    if (style.position)
        text.setPosition(*style.position);
}
