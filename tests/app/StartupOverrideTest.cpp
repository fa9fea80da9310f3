/*
 * Tests three things. ParseCommandLine reads three groups of three words into position, size and
 * locker overrides, each a "true" switch and two numbers, and notes any bad numbers.
 * ParseLeadingInt holds to 32-bit limits. CheckSizeOverride drops a size group the desktop cannot
 * take and says why.
 */
#include "app/StartupOverride.hpp"
#include "widgets/LeadingInt.hpp"

#include <gtest/gtest.h>

namespace {

// The expected state of each of the three groups, and how many notes the parse should give.
struct GroupCase
{
    std::vector<std::string> arguments;
    StartupOverride position;
    StartupOverride size;
    StartupOverride locker;
    std::size_t notes;
};

// Compares all three fields, traced with the group's name so a failure shows which group differs.
void ExpectGroup(const StartupOverride& actual, const StartupOverride& expected, const char* name)
{
    SCOPED_TRACE(name);
    EXPECT_EQ(actual.enabled, expected.enabled);
    EXPECT_EQ(actual.first, expected.first);
    EXPECT_EQ(actual.second, expected.second);
}

TEST(CommandLine, GroupsAreReadAtTheirFixedWords)
{
    const StartupOverride off{};
    // Groups sit at fixed words: 0–2 position, 3–5 size, 6–8 locker. In the last case a bad number
    // switches position off with one note, yet size is still read at words 3–5.
    const GroupCase cases[] = {
        {{}, off, off, off, 0},
        {{"true", "100", "200"}, {true, 100, 200}, off, off, 0},
        {{"false", "0", "0", "true", "800", "600"}, off, {true, 800, 600}, off, 0},
        {{"false", "0", "0", "false", "0", "0", "true", "40", "50"}, off, off, {true, 40, 50}, 0},
        {{"true", "1", "2", "true", "3", "4", "true", "5", "6"}, {true, 1, 2}, {true, 3, 4}, {true, 5, 6}, 0},
        // A missing word leaves the group, and every group after it, off.
        {{"true", "100"}, off, off, off, 0},
        {{"true", "1", "2", "true", "800"}, {true, 1, 2}, off, off, 0},
        // Only the exact word "true" switches a group on.
        {{"TRUE", "100", "200"}, off, off, off, 0},
        {{"yes", "100", "200"}, off, off, off, 0},
        {{"true ", "100", "200"}, off, off, off, 0},
        {{"truex", "100", "200"}, off, off, off, 0},
        // Numbers: sign, leading blanks and trailing letters as a C reader takes them.
        {{"true", "-5", "-7"}, {true, -5, -7}, off, off, 0},
        {{"true", "100px", "200"}, {true, 100, 200}, off, off, 0},
        {{"true", "  +12", "\t-3abc"}, {true, 12, -3}, off, off, 0},
        // Words that are no numbers, or too big for 32 bits, leave the group off with a note.
        {{"true", "abc", "200"}, off, off, off, 1},
        {{"true", "100", ""}, off, off, off, 1},
        {{"true", "99999999999", "1"}, off, off, off, 1},
        {{"true", "x", "1", "true", "800", "600"}, off, {true, 800, 600}, off, 1},
    };
    for (const auto& c : cases)
    {
        // Brackets show blanks and empty words in the trace, e.g. "[true ][100][200]".
        std::string joined;
        for (const auto& a : c.arguments)
            joined += "[" + a + "]";
        SCOPED_TRACE(joined);
        const CommandLineResult result = ParseCommandLine(c.arguments);
        ExpectGroup(result.overrides[0], c.position, "position");
        ExpectGroup(result.overrides[1], c.size, "size");
        ExpectGroup(result.overrides[2], c.locker, "locker");
        EXPECT_EQ(result.notes.size(), c.notes);
    }
}

TEST(CommandLine, LeadingIntegerLimits)
{
    EXPECT_EQ(ParseLeadingInt("2147483647"), 2147483647);
    // Written as -2147483647 - 1 because the literal 2147483648 does not fit an int, so negating
    // it would not give an int.
    EXPECT_EQ(ParseLeadingInt("-2147483648"), -2147483647 - 1);
    // One past the largest int gives no value rather than wrapping round.
    EXPECT_EQ(ParseLeadingInt("2147483648"), std::nullopt);
    EXPECT_EQ(ParseLeadingInt("-"), std::nullopt);
    EXPECT_EQ(ParseLeadingInt(""), std::nullopt);
    EXPECT_EQ(ParseLeadingInt("0007"), 7);
}

TEST(CommandLine, SizeGroupThatTheDisplayCannotTakeIsDropped)
{
    struct Case
    {
        StartupOverride size;
        bool kept;
    };
    // The limits are four times the desktop passed in: 4 × 1920 = 7680 wide and 4 × 1080 = 4320
    // high, with at least 1 on each side. A group already off stays off and gives no note.
    const Case cases[] = {
        {{true, 800, 600}, true},
        {{true, 1, 1}, true},
        {{true, 7680, 4320}, true}, // exactly four times a 1920 x 1080 desktop
        {{true, 7681, 600}, false},
        {{true, 800, 4321}, false},
        {{true, 0, 600}, false},
        {{true, 800, -1}, false},
        {{false, 0, 0}, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.size.first) + " x " + std::to_string(c.size.second));
        StartupOverride size = c.size;
        // Switches the group off in place when it is dropped, and returns a note only for a group
        // that was on.
        const auto note = CheckSizeOverride(size, 1920, 1080);
        EXPECT_EQ(size.enabled, c.kept);
        EXPECT_EQ(note.has_value(), c.size.enabled && !c.kept);
    }
}

} // namespace
