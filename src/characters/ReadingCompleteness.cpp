#include "characters/ReadingCompleteness.hpp"

bool IsReadingComplete(std::int32_t level, std::int32_t maxHitPoints)
{
    return level != 0 && maxHitPoints != 0;
}

bool IsCharacterDataIncomplete(const Character& character)
{
    return !IsReadingComplete(character.level, character.maxHitPoints);
}

bool IsReadingCompared(const Character& stored, std::int32_t level, std::int32_t maxHitPoints)
{
    return !IsCharacterDataIncomplete(stored) && IsReadingComplete(level, maxHitPoints);
}
