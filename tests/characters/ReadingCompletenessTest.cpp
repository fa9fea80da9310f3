#include "characters/ReadingCompleteness.hpp"

#include <gtest/gtest.h>

#include <optional>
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

// One reading of one value: of a complete reading or not, arrived or failed, what it read; and
// what the rule compares it with (none: not compared).
struct Step
{
    bool complete, arrived;
    double value;
    std::optional<double> comparedWith;
};

Step Good(double value, std::optional<double> comparedWith = std::nullopt)
{
    return {true, true, value, comparedWith};
}
const Step Zero{true, true, 0.0, std::nullopt}; // a 0 not compared
const Step Failed{true, false, 0.0, std::nullopt};
const Step Incomplete{false, true, 0.0, std::nullopt};

std::vector<Step> Repeat(const Step& step, int times)
{
    return std::vector<Step>(static_cast<std::size_t>(times), step);
}

std::vector<Step> Then(std::vector<Step> first, const std::vector<Step>& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// Takes the readings in turn, as the read does: an incomplete reading holds every base first.
void ExpectReadings(const std::vector<Step>& steps, ZeroMeaning zero = ZeroMeaning::Unsure)
{
    Character character;
    ValueBase& base = character.valueBases[0];
    for (std::size_t k = 0; k < steps.size(); ++k)
    {
        const Step& step = steps[k];
        if (!step.complete)
            HoldZeros(character);
        EXPECT_EQ(TakeValueReading(base, ValueReading{step.complete, step.arrived, step.value, zero}),
                  step.comparedWith)
            << "reading " << k;
    }
}

TEST(ReadingCompleteness, AValueIsComparedWithItsLastCompleteReading)
{
    static_assert(ZeroReadingsForABase == 4);
    const struct
    {
        const char* what;
        std::vector<Step> steps;
    } cases[] = {
        {"found: the first reading is the base", {Good(5), Good(5, 5), Good(6, 5), Good(6, 6)}},
        {"a read that fails for a moment", {Good(5), Good(6, 5), Failed, Failed, Good(7, 6)}},
        {"a failed read before any base", {Failed, Good(5), Good(5, 5)}},
        {"logging out and in: no change", {Good(5), Incomplete, Incomplete, Good(5, 5), Good(6, 5)}},
        {"logging out and in: a change made away shows", {Good(5), Incomplete, Good(7, 5)}},
        {"a login in stages: its zeros wait however long it takes",
         Then({Good(5), Incomplete}, Then(Repeat(Zero, 10), {Good(5, 5), Good(5, 5)}))},
        {"a slow login brings a change made away", Then({Good(5), Incomplete}, Then(Repeat(Zero, 6), {Good(8, 5)}))},
        {"a failed read in a login in stages", {Good(5), Incomplete, Failed, Zero, Failed, Good(5, 5)}},
        {"the login over, a 0 is a value like any", {Good(5), Incomplete, Zero, Good(5, 5), Good(0, 5), Good(0, 0)}},
        {"a base of 0 compares the zeros of a login",
         Then(Repeat(Zero, ZeroReadingsForABase), {Incomplete, Good(0, 0), Good(3, 0)})},
        {"a 0 in play is a value like any", {Good(5), Good(0, 5), Good(3, 0)}},
        {"a real 0 becomes the base at its fourth reading", Then(Repeat(Zero, 3), {Good(0), Good(0, 0), Good(1, 0)})},
        {"a failed read does not count as a 0", {Zero, Failed, Zero, Zero, Failed, Good(0), Good(0, 0)}},
        {"an incomplete reading starts the count of zeros again",
         Then({Zero, Zero, Incomplete}, Then(Repeat(Zero, 3), {Good(0), Good(0, 0)}))},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        ExpectReadings(c.steps);
    }
}

// A 0 known not to be filled in (an age of 0, the counters of an inventory of zeros) is never a
// base nor compared: taken for a base, the age a login fills in later would be a turn to it, a
// drink for a character already Very Old; compared, it would be a turn away from Very Old that
// drops a drink still due.
TEST(ReadingCompleteness, AZeroKnownNotFilledInIsNothing)
{
    const struct
    {
        const char* what;
        std::vector<Step> steps;
    } cases[] = {
        {"the first other reading is the base", Then(Repeat(Zero, 12), {Good(5), Good(5, 5), Good(6, 5)})},
        {"after a logout", {Good(4), Incomplete, Zero, Zero, Zero, Zero, Zero, Good(5, 4)}},
        {"while logged in: the base stays", {Good(5), Zero, Zero, Good(5, 5), Good(6, 5)}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        ExpectReadings(c.steps, ZeroMeaning::NotFilledIn);
    }
}

// A login in stages reads 0 for what it has not filled in yet, the base statistics among them:
// while the character does not look filled in, a 0 does not count toward a base, however long.
TEST(ReadingCompleteness, ZerosCountTowardABaseOnlyWhileTheCharacterLooksFilledIn)
{
    Character character;
    EXPECT_FALSE(LooksFilledIn(character));
    character.stats.fill(20);
    EXPECT_TRUE(LooksFilledIn(character));
    character.stats[static_cast<int>(StatIndex::Luck)] = 0;
    EXPECT_FALSE(LooksFilledIn(character));

    ValueBase base;
    const ValueReading stillFilling{true, true, 0.0, ZeroMeaning::Unsure, false};
    for (int k = 0; k < 3 * ZeroReadingsForABase; ++k)
        EXPECT_EQ(TakeValueReading(base, stillFilling), std::nullopt);
    EXPECT_FALSE(base.set);
    const ValueReading filledZero{true, true, 0.0, ZeroMeaning::Unsure, true};
    for (int k = 1; k < ZeroReadingsForABase; ++k)
        EXPECT_EQ(TakeValueReading(base, filledZero), std::nullopt);
    EXPECT_FALSE(base.set);
    EXPECT_EQ(TakeValueReading(base, filledZero), std::nullopt);
    EXPECT_TRUE(base.set) << "its fourth 0 once filled in";
    EXPECT_EQ(TakeValueReading(base, ValueReading{true, true, 1.0}), 0.0);
}

TEST(ReadingCompleteness, ForgettingTheBasesMakesTheNextReadingOfEveryValueANewStart)
{
    Character character;
    for (ValueBase& base : character.valueBases)
        TakeValueReading(base, ValueReading{true, true, 7.0});
    ForgetValueBases(character);
    for (ValueBase& base : character.valueBases)
    {
        EXPECT_EQ(TakeValueReading(base, ValueReading{true, true, 8.0}), std::nullopt);
        EXPECT_EQ(TakeValueReading(base, ValueReading{true, true, 8.0}), 8.0);
    }
}

} // namespace
