#pragma once

#include <SFML/System/String.hpp>

#include <string>

// Texts from the game and our data files are single bytes, not UTF-8. SFML's default
// conversion from std::string goes through the C locale and garbles bytes from 0x80 up,
// so every byte string that is drawn or edited passes through these two helpers.

// Byte b becomes code point b.
sf::String FromLatin1(const std::string& bytes);

// Code points up to 255 become one byte each; anything above becomes '?'.
std::string ToLatin1(const sf::String& text);
