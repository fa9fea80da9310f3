#include "app/ResizeSettler.hpp"

ResizeSettler::ResizeSettler(sf::Time quietSpell) : quiet(quietSpell) {}

void ResizeSettler::Resized(sf::Vector2i size, sf::Time now)
{
    waiting = size;
    lastResize = now;
}

std::optional<sf::Vector2i> ResizeSettler::Poll(sf::Time now, bool buttonHeld, sf::Vector2i current)
{
    if (!waiting || buttonHeld || now - lastResize < quiet)
        return std::nullopt;
    const sf::Vector2i size = *waiting;
    waiting.reset();
    if (size == current)
        return std::nullopt;
    return size;
}
