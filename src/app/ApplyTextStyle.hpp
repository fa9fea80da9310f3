#pragma once

#include "app/MainLayout.hpp"

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Text.hpp>

// Gives the text the font and the look of the style, and its place when the style has one.
void ApplyTextStyle(sf::Text& text, const TextStyle& style, const sf::Font& font);
