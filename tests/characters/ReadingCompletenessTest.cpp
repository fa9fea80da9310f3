#include "characters/ReadingCompleteness.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

Character Stored(std::int32_t level, std::int32_t maxHitPoints)
{
    Character c;
    c.level = level;
    c.maxHitPoints = maxHitPoints;
    return c;
}

TEST(ReadingCompleteness, AReadingIsCompleteWithALevelAndMaximumHitPoints)
{
    const struct
    {
        std::int32_t level, maxHitPoints;
        bool complete;
    } cases[] = {
        {20, 100, true}, {1, 1, true}, {-1, -5, true}, // odd but known values
        {0, 100, false}, {20, 0, false}, {0, 0, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.level) + " / " + std::to_string(c.maxHitPoints));
        EXPECT_EQ(IsReadingComplete(c.level, c.maxHitPoints), c.complete);
        EXPECT_EQ(IsCharacterDataIncomplete(Stored(c.level, c.maxHitPoints)), !c.complete);
    }
}

TEST(ReadingCompleteness, OnlyACompleteReadingOverACompleteOneIsCompared)
{
    const struct
    {
        const char* what;
        Character stored;
        std::int32_t level, maxHitPoints;
        bool compared;
    } cases[] = {
        {"playing", Stored(20, 100), 20, 100, true},
        {"a level gained", Stored(20, 100), 21, 110, true},
        {"logging out: the objects are gone", Stored(20, 100), 0, 0, false},
        {"logging out: the level is gone first", Stored(20, 100), 0, 100, false},
        {"logging out: the hit points are gone first", Stored(20, 100), 20, 0, false},
        {"still logged out", Stored(0, 0), 0, 0, false},
        {"logged in again: a new start", Stored(0, 0), 20, 100, false},
        {"logged in again after a half reading", Stored(20, 0), 20, 100, false},
        {"a client just found", Character{}, 20, 100, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(IsReadingCompared(c.stored, c.level, c.maxHitPoints), c.compared);
    }
}

// One reading of one value: of a complete reading or not, arrived or failed, 0 or not; and
// whether the rule compares it.
struct ValueReading
{
    bool complete, arrived, zero;
    bool compared;
};

constexpr ValueReading Good{true, true, false, false};    // a new base
constexpr ValueReading Compared{true, true, false, true};
constexpr ValueReading Zero{true, true, true, false};      // 0, not yet a base
constexpr ValueReading ZeroCompared{true, true, true, true};
constexpr ValueReading Failed{true, false, false, false};
constexpr ValueReading Incomplete{false, true, true, false};
constexpr ValueReading IncompleteFailed{false, false, false, false};

TEST(ReadingCompleteness, AValueIsComparedOnlyWithABaseFromAReadingSinceTheLastNewStart)
{
    static_assert(ZeroReadingsForABase == 4);
    const struct
    {
        const char* what;
        std::vector<ValueReading> readings;
    } cases[] = {
        {"found: the first reading is the base", {Good, Compared, Compared}},
        {"a read that fails for a moment", {Good, Compared, Failed, Failed, Compared}},
        {"a failed read before any base", {Failed, Good, Compared}},
        {"logging out and in", {Good, Compared, Incomplete, IncompleteFailed, Good, Compared}},
        {"a value that fails on the first reading after logging in", {Good, Incomplete, Failed, Good, Compared}},
        {"logging in in stages: zero at first", {Good, Incomplete, Zero, Zero, Good, Compared}},
        {"a real 0 becomes the base at its fourth reading", {Zero, Zero, Zero, Zero, Compared, ZeroCompared}},
        {"a failed read does not count as a 0", {Zero, Failed, Zero, Zero, Failed, Zero, ZeroCompared}},
        {"a 0 after the base is a value like any", {Good, ZeroCompared, Compared}},
        {"an incomplete reading starts the count of zeros again",
         {Zero, Zero, Incomplete, Zero, Zero, Zero, Zero, ZeroCompared}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        ValueBase base;
        for (std::size_t k = 0; k < c.readings.size(); ++k)
        {
            const ValueReading& r = c.readings[k];
            EXPECT_EQ(TakeValueReading(base, r.complete, r.arrived, r.zero), r.compared) << "reading " << k;
        }
    }
}

TEST(ReadingCompleteness, ForgettingTheBasesMakesTheNextReadingOfEveryValueANewStart)
{
    Character character;
    for (ValueBase& base : character.valueBases)
        TakeValueReading(base, true, true, false);
    ForgetValueBases(character);
    for (ValueBase& base : character.valueBases)
    {
        EXPECT_FALSE(TakeValueReading(base, true, true, false));
        EXPECT_TRUE(TakeValueReading(base, true, true, false));
    }
}

} // namespace
