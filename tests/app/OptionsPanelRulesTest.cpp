/*
 * Tests the rules behind the options page that need no display: the option table's settings bytes,
 * slider cells as transparency levels, how scale text becomes a factor and a window size, and the
 * window position report. ParseLeadingDecimal reads a number from the start of the text.
 * ScaleFactorFromText divides that percent by 100 and falls back to 1.0. ScaledWindowSize
 * multiplies a base size by the factor and, like ClampWindowSide and ClampWindowSize, keeps each
 * side between 1 and four desktop sides.
 */
#include "app/OptionIndex.hpp"
#include "app/OptionsPanel.hpp"
#include "app/ScaleInput.hpp"
#include "app/WindowSize.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

namespace
{

TEST(OptionTable, SettingsBytesAreDistinctAndInsideTheRecord)
{
    // A set drops repeats, so equal sizes mean no two options share a byte; every byte must also
    // lie in 0 to 54.
    std::set<int> bytes;
    for (const OptionInfo& info : OptionTable)
    {
        EXPECT_GE(info.settingsByte, 0);
        EXPECT_LT(info.settingsByte, 55);
        bytes.insert(info.settingsByte);
    }
    EXPECT_EQ(bytes.size(), OptionTable.size());
}

TEST(TransparencyLevelOfCell, FiveCellsGiveQuarterStepsAndOthersNothing)
{
    const struct
    {
        int cell;
        std::optional<float> level;
    } cases[] = {
        {0, 1.0f}, {1, 0.75f}, {2, 0.5f}, {3, 0.25f}, {4, 0.0f}, {-1, std::nullopt}, {5, std::nullopt}, {-100, std::nullopt},
    };
    // Cell n gives 1 - n / 4 for n from 0 to 4, so cell 1 gives 0.75; any other cell, -1 included,
    // has no level.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.cell);
        EXPECT_EQ(TransparencyLevelOfCell(c.cell), c.level);
    }
}

TEST(ParseLeadingDecimal, ReadsTheGrammarFromTheStart)
{
    const struct
    {
        const char* text;
        std::optional<double> value;
    } cases[] = {
        {"100", 100.0},
        {"150", 150.0},
        {"12-3", 12.0},          // stops at the second sign
        {"  42", 42.0},          // leading blanks
        {"\t\n 7x", 7.0},        // any white space, then junk after the number
        {"+5", 5.0},
        {"-5", -5.0},
        {"-0", 0.0},
        {"2.5", 2.5},
        {".5", 0.5},
        {"5.", 5.0},
        {"1e2", 100.0},
        {"1E+2", 100.0},
        {"25e-1", 2.5},
        {"1e", 1.0},             // an exponent without digits is not part of the number
        {"1e+", 1.0},
        {"1.5.5", 1.5},
        {"0x10", 0.0},           // no hexadecimal
        {"100%", 100.0},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"-", std::nullopt},
        {".", std::nullopt},
        {"-.", std::nullopt},
        {"+-5", std::nullopt},
        {"- 5", std::nullopt},
        {"abc", std::nullopt},
        {"e5", std::nullopt},
        {"nan", std::nullopt},
        {"NaN", std::nullopt},
        {"inf", std::nullopt},
        {"-infinity", std::nullopt},
        {"1e400", std::nullopt}, // too large for a double
        {"1e-400", 0.0},         // too small for one
        {"0.000e9999999999999999", 0.0},
    };
    // The parser accepts leading blanks, one optional sign, digits with at most one point and at
    // least one digit, then an exponent only if digits follow it. nan, inf and values beyond the
    // double range give no value, while underflow gives 0.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string("text \"") + c.text + "\"");
        EXPECT_EQ(ParseLeadingDecimal(c.text), c.value);
    }
}

TEST(ParseLeadingDecimal, LongPastedDigitStringsDoNotOverflowTheScanner)
{
    EXPECT_EQ(ParseLeadingDecimal(std::string(400, '9')), std::nullopt); // about 1e400
    // A digit after 400 zeros lies far below the smallest double and reads as 0, and 300 leading
    // zeros do not keep 12 from reading as 12.
    EXPECT_EQ(ParseLeadingDecimal("0." + std::string(400, '0') + "1"), 0.0);
    EXPECT_EQ(ParseLeadingDecimal(std::string(300, '0') + "12"), 12.0);
    // An exponent of 100 nines overflows to no value when positive and underflows to 0 when
    // negative.
    EXPECT_EQ(ParseLeadingDecimal("1e" + std::string(100, '9')), std::nullopt);
    EXPECT_EQ(ParseLeadingDecimal("1e-" + std::string(100, '9')), 0.0);
}

TEST(ParseLeadingDecimal, StopsAtAnEmbeddedNulLikeAnyOtherCharacter)
{
    // The literal is split so that \0 is not read together with 34 as one octal escape, and the
    // length 5 keeps the NUL inside the string.
    EXPECT_EQ(ParseLeadingDecimal(std::string("12\0" "34", 5)), 12.0);
}

TEST(ScaleFactorFromText, PercentDividedByHundredOrBaseSize)
{
    const struct
    {
        const char* text;
        float factor;
    } cases[] = {
        {"100", 1.0f},
        {"150", 1.5f},
        {"30", 0.3f},        // no minimum: the "min 50" of the labels is only shown
        {"12-3", 0.12f},
        {"50", 0.5f},
        {"0", 0.0f},         // returned as computed; the window size clamp keeps one pixel
        {"-20", -0.2f},
        {"", 1.0f},          // untouched input
        {"-", 1.0f},
        {".", 1.0f},
        {"abc", 1.0f},
        {"nan", 1.0f},
        {"inf", 1.0f},
        {"1e300", 1.0f},     // beyond single precision
        {"-1e300", 1.0f},
        {"1e400", 1.0f},
        {"3e40", 3e38f},     // still inside it
        {"Hello 150", 1.0f}, // pasted text
        {"150 percent", 1.5f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string("text \"") + c.text + "\"");
        // The factor is the parsed percent over 100, and 1.0 when nothing parses or the quotient
        // leaves float range: 3e40 / 100 = 3e38 still fits, and 1e300 / 100 does not.
        const float factor = ScaleFactorFromText(c.text);
        EXPECT_TRUE(std::isfinite(factor));
        EXPECT_FLOAT_EQ(factor, c.factor);
    }
}

TEST(ClampWindowSide, KeepsOnePixelToFourDesktops)
{
    const struct
    {
        double side;
        int desktop;
        unsigned expected;
    } cases[] = {
        {396.0, 1920, 396},
        {594.9, 1920, 594},     // truncated
        {0.0, 1920, 1},         // X11 ends the program on a side of 0
        {0.99, 1920, 1},
        {-50.0, 1920, 1},
        {7680.0, 1920, 7680},   // exactly four desktops
        {7681.0, 1920, 7680},
        {1e30, 1080, 4320},
        {INFINITY, 1080, 4320},
        {-INFINITY, 1080, 1},
        {NAN, 1080, 1},
        {100000.0, 0, MaxWindowSide}, // unknown desktop: only the absolute cap
        {500.0, -1, 500},
        {100000.0, 9000, MaxWindowSide},
    };
    // Sides are truncated toward zero, then held between 1 and four times the desktop side. NaN
    // goes to 1, and a desktop of 0 or below leaves only MaxWindowSide as the upper bound. For
    // example, 7681 on a 1920 desktop gives 4 × 1920 = 7680.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.side << " on " << c.desktop);
        EXPECT_EQ(ClampWindowSide(c.side, c.desktop), c.expected);
    }
}

TEST(ClampWindowSize, ResizeSidesAreClampedEachByItsOwnDesktopSide)
{
    // The width is held by the 1920 side and the height by the 1080 side: 5000 exceeds 4 × 1080 =
    // 4320.
    const PixelSize size = ClampWindowSize(0, 5000, 1920, 1080);
    EXPECT_EQ(size.width, 1u);
    EXPECT_EQ(size.height, 4320u);
    const PixelSize normal = ClampWindowSize(600, 500, 1920, 1080);
    EXPECT_EQ(normal.width, 600u);
    EXPECT_EQ(normal.height, 500u);
}

TEST(ScaledWindowSize, BaseTimesFactorTruncatedThenClamped)
{
    const struct
    {
        int width, height;
        float scale;
        unsigned expectedWidth, expectedHeight;
    } cases[] = {
        {396, 330, 1.0f, 396, 330},
        {396, 330, 1.5f, 594, 495},
        {396, 330, 0.5f, 198, 165},
        {715, 620, 1.5f, 1072, 930},
        {330, 66, 0.3f, 99, 19},
        {330, 66, 0.0f, 1, 1},
        {330, 66, -2.0f, 1, 1},
        {396, 330, 1e30f, 7680, 4320},
        {330, 66, 0.001f, 1, 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << " * " << c.scale);
        // Base times scale is truncated before clamping: 66 × 0.3 = 19.8 gives 19, and 715 × 1.5 =
        // 1072.5 gives 1072, while a scale of 0 or below ends at 1.
        const PixelSize size = ScaledWindowSize(c.width, c.height, c.scale, 1920, 1080);
        EXPECT_EQ(size.width, c.expectedWidth);
        EXPECT_EQ(size.height, c.expectedHeight);
    }
}

TEST(ScaledWindowSize, EveryScaleTextGivesAWindowOfAtLeastOnePixel)
{
    for (const char* text : {"0", "-", "-5", "0.0001", "nan", "1e300", "-1e300", "9999", ""})
    {
        SCOPED_TRACE(text);
        // Any scale text, read through ScaleFactorFromText, must give sides from 1 up to four 1920
        // × 1080 desktops.
        const PixelSize size = ScaledWindowSize(396, 330, ScaleFactorFromText(text), 1920, 1080);
        EXPECT_GE(size.width, 1u);
        EXPECT_GE(size.height, 1u);
        EXPECT_LE(size.width, 7680u);
        EXPECT_LE(size.height, 4320u);
    }
}

TEST(WindowPositionReport, EightBlocksEachWithItsOwnWindowsPlace)
{
    // Builds the expected text: eight headed blocks in a fixed order, each position written as "x,
    // y" and followed by a blank line.
    const auto report = [](const char* main, const char* locker, const char* separate, const char* crits,
                            const char* sack, const char* belt, const char* pouch, const char* companion) {
        return std::string("Quenlow window position:\n") + main + "\n\nLocker window position:\n" + locker +
            "\n\nSeparate locker window position:\n" + separate + "\n\nVisible crits window position:\n" + crits +
            "\n\nSack window position:\n" + sack + "\n\nBelt window position:\n" + belt +
            "\n\nPouch window position:\n" + pouch + "\n\nCompanion window position:\n" + companion + "\n\n";
    };
    // Written as -2147483647 - 1 because 2147483648 alone does not fit in an int, so negating that
    // literal would not give an int.
    const int Min = -2147483647 - 1;
    const struct
    {
        const char* name;
        WindowPositions positions;
        std::string expected;
    } cases[] = {
        {"closed windows report 0, 0", WindowPositions{},
            report("0, 0", "0, 0", "0, 0", "0, 0", "0, 0", "0, 0", "0, 0", "0, 0")},
        {"first and last", WindowPositions{sf::Vector2i(10, 20), {}, {}, {}, {}, {}, {}, sf::Vector2i(-5, 7)},
            report("10, 20", "0, 0", "0, 0", "0, 0", "0, 0", "0, 0", "0, 0", "-5, 7")},
        {"every window its own, to the integer limits",
            WindowPositions{sf::Vector2i(100, Min), sf::Vector2i(101, Min + 1), sf::Vector2i(102, Min + 2),
                sf::Vector2i(103, Min + 3), sf::Vector2i(104, Min + 4), sf::Vector2i(105, Min + 5),
                sf::Vector2i(106, Min + 6), sf::Vector2i(2147483647, 0)},
            report("100, -2147483648", "101, -2147483647", "102, -2147483646", "103, -2147483645",
                "104, -2147483644", "105, -2147483643", "106, -2147483642", "2147483647, 0")},
    };
    // Default-constructed positions print 0, 0, and each block reports its own window, up to both
    // ends of the int range.
    for (const auto& c : cases)
        EXPECT_EQ(WindowPositionReport(c.positions), c.expected) << c.name;
}

} // namespace
