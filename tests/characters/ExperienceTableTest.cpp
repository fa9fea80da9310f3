#include "characters/ExperienceTable.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

constexpr std::uint64_t Largest = std::numeric_limits<std::uint64_t>::max();

// The game's thresholds as three columns of 33, typed apart from the program's own list so that
// a slip in either shows up.
const std::uint64_t FirstColumn[33] = {
    800, 1600, 3200, 6400, 12800, 25600, 51200, 102400, 204800, 409600, 819600,
    1638400, 3276800, 6553600, 13107200, 26214400, 52428800, 104857600, 209715200,
    419430400, 838860800, 1258291200, 1677721600, 2097152000, 2516582400, 2936012800,
    3355443200, 3774487360, 4194304000, 4613734400, 5033164800, 5452595200, 5872025600};
const std::uint64_t SecondColumn[33] = {
    6291456000, 6710886400, 7130316800, 7549747200, 7969177600, 8388608000, 8808038400,
    9227468800, 9646899200, 10066329600, 10485760000, 10905190400, 11324620800, 11744051200,
    12163481600, 12582912000, 13002342400, 13502342400, 14102342400, 14702342400, 15302342400,
    15902342400, 16602342400, 17502342400, 18602342400, 19902342400, 21402342400, 23102200000,
    25002200000, 27102200000, 29402200000, 31902200000, 34602200000};
const std::uint64_t ThirdColumn[33] = {
    37502200000, 40602200000, 43902200000, 47402200000, 51102200000, 55202200000, 59102200000,
    63403200000, 67902200000, 72602200000, 77402200000, 82602200000, 165204400000,
    247816400000, 330408800000, 413010800000, 495612800000, 578214800000, 660816800000,
    755810800000, 853567800000, 954060800000, 1075030800000, 1202108800000, 1335700800000,
    1475837800000, 1622699800000, 1776371800000, 1937000800000, 2104816800000, 2280000800000,
    2462244800000, 2652000800000};

TEST(ExperienceTable, HoldsTheGamesNinetyNineThresholds)
{
    const ExperienceTable table = MakeExperienceTable();
    ASSERT_EQ(table.size(), 99u);
    for (std::size_t i = 0; i < 33; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(table[i], FirstColumn[i]);
        EXPECT_EQ(table[33 + i], SecondColumn[i]);
        EXPECT_EQ(table[66 + i], ThirdColumn[i]);
    }
}

TEST(ExperienceTable, KeepsTheEntriesThatBreakThePattern)
{
    const ExperienceTable table = MakeExperienceTable();
    ASSERT_EQ(table.size(), 99u);
    EXPECT_EQ(table[10], 819600u);     // not 819200
    EXPECT_EQ(table[27], 3774487360u); // not 3774873600
    EXPECT_EQ(table[28], 4194304000u);
    EXPECT_EQ(table[60], 23102200000u);
    EXPECT_EQ(table[72] - table[71], 3900000000u);
    EXPECT_EQ(table[73] - table[72], 4301000000u);
    for (std::size_t i = 1; i < table.size(); ++i)
        EXPECT_LT(table[i - 1], table[i]) << "entry " << i;
}

TEST(ExperienceToUnsigned, TruncatesAndStaysInRange)
{
    struct Case
    {
        double in;
        std::uint64_t out;
    };
    const Case cases[] = {
        {0.0, 0},
        {0.9, 0},
        {1.5, 1},
        {1601.99, 1601},
        {2652000800001.0, 2652000800001},
        {-0.5, 0},
        {-1.0, 0},
        {-1.0e30, 0},
        {std::nan(""), 0},
        {-std::numeric_limits<double>::infinity(), 0},
        {std::numeric_limits<double>::infinity(), Largest},
        {18446744073709551616.0, Largest}, // 2^64, one past the range
        {1.0e30, Largest},
        {18446744073709549568.0, 18446744073709549568u}, // the largest double below 2^64
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(ExperienceToUnsigned(c.in), c.out);
    }
}

TEST(FormatWithCommas, GroupsThreeDigitsFromTheRight)
{
    struct Case
    {
        std::uint64_t in;
        const char* out;
    };
    const Case cases[] = {
        {0, "0"},
        {7, "7"},
        {999, "999"},
        {1000, "1,000"},
        {12345, "12,345"},
        {123456, "123,456"},
        {1234567, "1,234,567"},
        {1000000, "1,000,000"},
        {Largest, "18,446,744,073,709,551,615"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(FormatWithCommas(c.in), c.out);
    }
}

TEST(FormatThousands, SwitchesToThousandsAboveAMillionOfTheTestedValue)
{
    struct Case
    {
        std::uint64_t value;
        std::uint64_t tested;
        const char* suffix;
        const char* out;
    };
    const Case cases[] = {
        {1000000, 1000000, " k", "1,000,000"},
        {1000001, 1000001, " k", "1,000 k"},
        {1234567, 1234567, " k", "1,234 k"},
        {999999, 999999, "k", "999,999"},
        {800, 3276000, "k", "0k"},           // a small rest above a million of experience
        {1276800, 2000000, "k", "1,276k"},
        {638400, 1000000, "k", "638,400"},
        {2000000, 2000000, "k", "2,000k"},
        {1999, 1000001, "k", "1k"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.out);
        EXPECT_EQ(FormatThousands(c.value, c.tested, c.suffix), c.out);
    }
}

TEST(LevelStanding, CountsEntriesStrictlyBelowAndFindsTheNextAtOrAbove)
{
    struct Case
    {
        double experience;
        std::uint64_t truncated;
        int count;
        std::optional<std::uint64_t> next;
        std::optional<std::uint64_t> over;
    };
    const Case cases[] = {
        {0.0, 0, 0, 800, std::nullopt},
        {500.0, 500, 0, 800, std::nullopt},
        {800.0, 800, 0, 800, std::nullopt},
        {800.5, 800, 0, 800, std::nullopt},
        {801.0, 801, 1, 1600, std::nullopt},
        {900.0, 900, 1, 1600, std::nullopt},
        {1600.0, 1600, 1, 1600, std::nullopt}, // the entry itself does not count
        {1601.0, 1601, 2, 3200, std::nullopt},
        {1000000.0, 1000000, 11, 1638400, std::nullopt},
        {3276000.0, 3276000, 12, 3276800, std::nullopt},
        {2652000800000.0, 2652000800000, 98, 2652000800000, std::nullopt},
        {2652000800001.0, 2652000800001, 99, std::nullopt, 1},
        {2652002800000.0, 2652002800000, 99, std::nullopt, 2000000},
        {std::nan(""), 0, 0, 800, std::nullopt},
        {-1.0e12, 0, 0, 800, std::nullopt},
        {1.0e30, Largest, 99, std::nullopt, Largest - 2652000800000},
    };
    const ExperienceTable table = MakeExperienceTable();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.experience);
        const LevelStanding standing = ComputeLevelStanding(table, c.experience);
        EXPECT_EQ(standing.experience, c.truncated);
        EXPECT_EQ(standing.count, c.count);
        EXPECT_EQ(standing.next, c.next);
        EXPECT_EQ(standing.over, c.over);
    }
}

TEST(LevelStanding, AnEmptyTableHasNoNextAndNoOverflow)
{
    const LevelStanding standing = ComputeLevelStanding({}, 5000.0);
    EXPECT_EQ(standing.count, 0);
    EXPECT_FALSE(standing.next);
    EXPECT_FALSE(standing.over);
}

TEST(ExperiencePerHour, TruncatesTheRateBeforeMultiplying)
{
    struct Case
    {
        double gained;
        sf::Time elapsed;
        std::uint64_t perHour;
    };
    const Case cases[] = {
        {100.0, sf::seconds(60), 3600},  // 1.67 per second counts as 1
        {50.0, sf::seconds(60), 0},      // under one per second
        {3599.0, sf::seconds(3600), 0},
        {3600.0, sf::seconds(3600), 3600},
        {7200.0, sf::seconds(1), 7200ULL * 3600},
        {10000000.0, sf::seconds(3600), 2777ULL * 3600},
        {100.9, sf::seconds(50), 2 * 3600}, // the gain is truncated too
        {100.0, sf::Time::Zero, 0},
        {100.0, sf::microseconds(-5), 0},
        {std::nan(""), sf::seconds(60), 0},
        {-500.0, sf::seconds(60), 0},
        {1.0e30, sf::microseconds(1), Largest}, // saturates instead of wrapping
        {1.0e17, sf::seconds(1), Largest},      // rate fits, the product does not
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.gained << " in " << c.elapsed.asMicroseconds() << " us");
        EXPECT_EQ(ExperiencePerHour(c.gained, c.elapsed), c.perHour);
    }
}

TEST(ElapsedTimeText, ShowsWholeHoursAndMinutesWithinTheHour)
{
    struct Case
    {
        sf::Time elapsed;
        const char* out;
    };
    const Case cases[] = {
        {sf::Time::Zero, "0h : 0m"},
        {sf::seconds(59), "0h : 0m"},
        {sf::seconds(60), "0h : 1m"},
        {sf::seconds(3599), "0h : 59m"},
        {sf::seconds(3723), "1h : 2m"},
        {sf::seconds(25 * 3600 + 59 * 60 + 59), "25h : 59m"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.out);
        EXPECT_EQ(ElapsedTimeText(c.elapsed), c.out);
    }
}

TEST(GainedExperienceText, UsesThousandsAboveAMillion)
{
    struct Case
    {
        std::uint64_t gained;
        const char* out;
    };
    const Case cases[] = {
        {1, "1 in 1h : 2m"},
        {500000, "500,000 in 1h : 2m"},
        {1000000, "1,000,000 in 1h : 2m"},
        {1000001, "1,000k in 1h : 2m"},
        {2500000, "2,500k in 1h : 2m"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.out);
        EXPECT_EQ(GainedExperienceText(c.gained, sf::seconds(3723)), c.out);
    }
}

} // namespace
