#pragma once

#include "client/Character.hpp"

#include <cstdint>

// A reading whose level or maximum hit points is 0 is incomplete: the client was just found, or
// the character is logging in or out, and the game's objects that hold its values are not there
// (the name still is). Its other values say nothing about the character.
bool IsReadingComplete(std::int32_t level, std::int32_t maxHitPoints);

// Whether the values stored in the character are those of an incomplete reading (or of none).
bool IsCharacterDataIncomplete(const Character& character);

// Whether the change rules compare a reading of this level and maximum hit points with the
// values stored before it. Only a complete reading over a complete one is compared: an
// incomplete one is no change, and the first complete one after it is a new start, like the
// first reading of a client just found, whatever differs from the last complete one.
bool IsReadingCompared(const Character& stored, std::int32_t level, std::int32_t maxHitPoints);
