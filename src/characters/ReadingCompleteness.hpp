#pragma once

#include "client/Character.hpp"

#include <cstdint>
#include <optional>

// A reading whose level or maximum hit points is 0 is incomplete: the client was just found, or
// the character is logging in or out, and the game's objects that hold its values are not there
// (the name still is). Its other values say nothing about the character.
bool IsReadingComplete(std::int32_t level, std::int32_t maxHitPoints);

// Whether the values stored in the character are those of an incomplete reading (or of none).
bool IsCharacterDataIncomplete(const Character& character);

// Whether the character as stored is logged in: a complete reading that named it. A login can
// bring the level and hit points before the name; until the name is in, the reading may still be
// of whoever was there before, and nothing of it is compared or acted on.
bool IsLoggedIn(const Character& character);

// Whether two whole records, the stored one and a reading of this level and maximum hit points,
// are compared (CompareCharacters): only a complete reading over a complete one. The read itself
// goes value by value and knows more: it compares a reading after an incomplete one with the
// values of the last complete one (TakeValueReading).
bool IsReadingCompared(const Character& stored, std::int32_t level, std::int32_t maxHitPoints);

// A value that reads 0 after a new start (a client just found, another character) may be one that
// the game has not filled in yet (a login can bring the level and hit points before the rest): it
// becomes the base of its comparisons at its first reading that is not 0, or once it has read 0
// this many times while the character looks filled in.
inline constexpr int ZeroReadingsForABase = 4;

// Whether the character as stored looks filled in: a logged-in character's base statistics are
// never 0, so while one reads 0 the game is still filling the character in, however long that
// takes, and a 0 of another value says nothing yet.
bool LooksFilledIn(const Character& character);

// What a value's reading of 0 is.
enum class ZeroMeaning
{
    Unsure,      // a value, or the game still filling it in: ZeroReadingsForABase and filledIn judge
    NotFilledIn, // not compared, and the base is left alone
};

// One reading of one value, as TakeValueReading takes it.
struct ValueReading
{
    bool readingComplete = true; // the reading has a level, maximum hit points and a name
    bool arrived = true;         // the value's read did not fail
    double value = 0.0;          // what it read
    // What a 0 is known to be, when the reader knows: an inventory whose every code is 0 is not
    // filled in yet, and neither is an age of 0 (a game may write the age last).
    ZeroMeaning zero = ZeroMeaning::Unsure;
    bool filledIn = true; // the character looks filled in (LooksFilledIn): only then a 0 counts
};

// Takes one reading of a value into the value's base and tells what the change rule compares it
// with; none when the rule does not compare it:
// - a value of an incomplete reading is not compared, and leaves its base alone;
// - a value whose read failed keeps its last value and its base, and is not compared, so that
//   its return is no change;
// - a value with a base is compared with it, and its reading is the next one's base; but while
//   zeros are held (HoldZeros) a 0 where the base is not 0 is the game still filling the value
//   in: it is not compared and leaves the base, however long the login takes;
// - a value without a base is not compared: this reading becomes its base (one of 0 only as
//   ZeroReadingsForABase, zero and filledIn say);
// - a 0 known not to be filled in is not compared, and leaves the base alone.
std::optional<double> TakeValueReading(ValueBase& base, const ValueReading& reading);

// An incomplete reading (a logout, a pointer that failed): the readings after it are compared with
// the bases of the last complete one, whatever came between, except for the zeros of a login still
// filling the character in. A value without a base counts its zeros afresh.
void HoldZeros(Character& character);

// Forgets every value's base: the next complete reading is a new start (another character logged
// in on the client).
void ForgetValueBases(Character& character);
