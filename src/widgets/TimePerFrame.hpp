#pragma once

#include <SFML/System/Time.hpp>

// The fixed update step. sf::Time holds whole microseconds, so this is 33,333 us:
// a one-second timer needs 31 steps and a half-second one 16.
inline const sf::Time TimePerFrame = sf::seconds(1.0f / 30);
