/*
 * Converts between byte strings and SFML strings one unit at a time, so each byte keeps its value
 * as a code point.
 */
#include "widgets/Latin1.hpp"

sf::String FromLatin1(const std::string& bytes)
{
    std::basic_string<sf::Uint32> points;
    points.reserve(bytes.size());
    for (unsigned char b : bytes)
        points.push_back(b);
    return sf::String(points);
}

std::string ToLatin1(const sf::String& text)
{
    std::string bytes;
    bytes.reserve(text.getSize());
    for (sf::Uint32 c : text)
        bytes.push_back(c <= 0xFF ? static_cast<char>(c) : '?');
    return bytes;
}
