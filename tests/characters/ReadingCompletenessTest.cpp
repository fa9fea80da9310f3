#include "characters/ReadingCompleteness.hpp"

#include <gtest/gtest.h>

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

} // namespace
