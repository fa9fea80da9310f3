/*
 * Resized and QueueRead only record the latest size and times; Poll releases that size once a full
 * queue read lands a quiet spell after it, and clears the wait even when the size is unchanged.
 */
#include "app/ResizeSettler.hpp"

ResizeSettler::ResizeSettler(sf::Time quietSpell) : quiet(quietSpell) {}

void ResizeSettler::Resized(sf::Vector2i size, sf::Time now)
{
    waiting = size;
    lastResize = now;
}

void ResizeSettler::QueueRead(sf::Time now) { lastQueueRead = now; }

std::optional<sf::Vector2i> ResizeSettler::Poll(bool buttonHeld, sf::Vector2i current)
{
    if (!waiting || buttonHeld || lastQueueRead - lastResize < quiet)
        return std::nullopt;
    const sf::Vector2i size = *waiting;
    waiting.reset();
    if (size == current)
        return std::nullopt;
    return size;
}
