#pragma once

#include <SFML/System/Time.hpp>
#include <SFML/System/Vector2.hpp>

#include <optional>

// Waits for a window's size to settle before the owner acts on it. An X window manager reports
// every step of a border drag as a resize, and re-creating the window at a step would end the
// drag; so only the last size counts, once no further resize has come for a quiet spell and no
// mouse button is held. The quiet spell is counted only up to the last time the window's queue
// was read to its end: time spent elsewhere (a long update step) may have queued further
// resizes, so it is no proof of quiet. Pure: the owner hands in the times and the button state.
class ResizeSettler
{
public:
    explicit ResizeSettler(sf::Time quiet = sf::milliseconds(250));

    // A resize to size was read from the window's queue at time now; it replaces any size still
    // waiting.
    void Resized(sf::Vector2i size, sf::Time now);

    // Every event queued for the window was read by time now.
    void QueueRead(sf::Time now);

    // The waiting size once it has settled, when it differs from current; the wait ends then
    // either way. Nothing while no size waits, a button is held, or the queue has not been read
    // to its end a quiet spell after the last resize.
    std::optional<sf::Vector2i> Poll(bool buttonHeld, sf::Vector2i current);

    bool Waiting() const { return waiting.has_value(); }

private:
    sf::Time quiet;
    std::optional<sf::Vector2i> waiting;
    sf::Time lastResize;
    sf::Time lastQueueRead;
};
