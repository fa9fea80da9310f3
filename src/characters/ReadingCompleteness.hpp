#pragma once

#include "client/Character.hpp"

#include <cstdint>

// A reading whose level or maximum hit points is 0 is incomplete: the client was just found, or
// the character is logging in or out, and the game's objects that hold its values are not there
// (the name still is). Its other values say nothing about the character.
bool IsReadingComplete(std::int32_t level, std::int32_t maxHitPoints);

// Whether the values stored in the character are those of an incomplete reading (or of none).
bool IsCharacterDataIncomplete(const Character& character);

// Whether the change rules compare a whole reading of this level and maximum hit points with the
// values stored before it, every value of both having been read. Only a complete reading over a
// complete one is compared: an incomplete one is no change, and the first complete one after it
// is a new start, like the first reading of a client just found, whatever differs from the last
// complete one. The read itself goes value by value (TakeValueReading).
bool IsReadingCompared(const Character& stored, std::int32_t level, std::int32_t maxHitPoints);

// A value that reads 0 after a new start may be one that the game has not filled in yet (a login
// can bring the level and hit points before the rest): it becomes the base of its comparisons at
// its first reading that is not 0, or once it has read 0 this many times.
inline constexpr int ZeroReadingsForABase = 4;

// Takes one value of a reading into the value's base and tells whether its change rule compares
// it with the value stored before:
// - every value of an incomplete reading starts afresh (its base is forgotten) and is not compared;
// - a value whose read failed keeps its last value and its base, and is not compared, so that
//   its return is no change;
// - a value without a base is not compared: this reading becomes its base (one of 0 only as
//   ZeroReadingsForABase says);
// - a value with a base is compared, and its reading is the next one's base.
bool TakeValueReading(ValueBase& base, bool readingComplete, bool arrived, bool readZero);

// Forgets every value's base: the next complete reading is a new start.
void ForgetValueBases(Character& character);
