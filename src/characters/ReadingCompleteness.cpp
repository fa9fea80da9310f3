/*
 * Decides which readings of a character count, and keeps for each value the base that its next
 * reading is compared with. The completeness tests gate whole records. TakeValueReading updates
 * one ValueBase per reading. HoldZeros marks the bases across an incomplete reading, and
 * ForgetValueBases clears them all for a new start.
 */
#include "characters/ReadingCompleteness.hpp"

#include <algorithm>

bool IsReadingComplete(std::int32_t level, std::int32_t maxHitPoints)
{
    return level != 0 && maxHitPoints != 0;
}

bool IsCharacterDataIncomplete(const Character& character)
{
    return !IsReadingComplete(character.level, character.maxHitPoints);
}

bool IsLoggedIn(const Character& character)
{
    return !IsCharacterDataIncomplete(character) && !character.name.empty();
}

bool IsReadingCompared(const Character& stored, std::int32_t level, std::int32_t maxHitPoints)
{
    return !IsCharacterDataIncomplete(stored) && IsReadingComplete(level, maxHitPoints);
}

std::optional<double> TakeValueReading(ValueBase& base, const ValueReading& reading)
{
    if (!reading.readingComplete || !reading.arrived)
        return std::nullopt;
    if (reading.value == 0.0 && reading.zero == ZeroMeaning::NotFilledIn)
        return std::nullopt;
    if (base.set)
    {
        if (base.zerosHeld && reading.value == 0.0 && base.value != 0.0)
            return std::nullopt;
        const double before = base.value;
        base.value = reading.value;
        base.zerosHeld = false;
        return before;
    }
    // Without a base, a 0 is counted only while filledIn is true; otherwise the counter is not
    // touched. The first three counted zeros return none with the count at 1, 2 and 3, and the
    // fourth becomes the base.
    if (reading.value == 0.0 && (!reading.filledIn || ++base.zeroReadings < ZeroReadingsForABase))
        return std::nullopt;
    // Resetting the whole base also clears zeroReadings and zerosHeld.
    base = ValueBase{};
    base.set = true;
    base.value = reading.value;
    return std::nullopt;
}

bool LooksFilledIn(const Character& character)
{
    return std::all_of(character.stats.begin(), character.stats.end(), [](std::int16_t stat) { return stat != 0; });
}

void HoldZeros(Character& character)
{
    for (ValueBase& base : character.valueBases)
    {
        if (base.set)
            base.zerosHeld = true;
        else
            base.zeroReadings = 0;
    }
}

void ForgetValueBases(Character& character)
{
    character.valueBases.fill(ValueBase{});
}
