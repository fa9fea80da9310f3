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

bool TakeValueReading(ValueBase& base, bool readingComplete, bool arrived, bool readZero)
{
    if (!readingComplete)
    {
        base = ValueBase{};
        return false;
    }
    if (!arrived)
        return false;
    if (base.set)
        return true;
    if (readZero && base.zeroReadings + 1 < ZeroReadingsForABase)
    {
        ++base.zeroReadings;
        return false;
    }
    base = ValueBase{true, 0};
    return false;
}

void ForgetValueBases(Character& character)
{
    character.valueBases.fill(ValueBase{});
}
