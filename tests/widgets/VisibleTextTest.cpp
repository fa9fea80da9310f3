#include "widgets/VisibleText.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

// A line is drawn as far as the window reaches: with every character 10 px
// wide, 45 px show the characters starting at 0, 10, 20, 30 and 40 px, plus one, since a glyph
// may reach a little left of where it starts.
TEST(VisibleLineLength, TextCutAfterTheFirstCharacterBeyondTheWidth)
{
    const auto noKerning = [](std::uint32_t, std::uint32_t) { return 0.0f; };
    const auto tenEach = [](std::uint32_t) { return 10.0f; };
    // Pairs "AV" pull the V 4 px to the left, as fonts do.
    const auto kernAV = [](std::uint32_t previous, std::uint32_t current) {
        return previous == 'A' && current == 'V' ? -4.0f : 0.0f;
    };
    const std::string megabytes(5'000'000, 'x');
    const struct
    {
        const char* name;
        std::string text;
        float width;
        bool kerning;
        std::size_t length;
    } cases[] = {
        {"short text shown whole", "abc", 45.0f, false, 3},
        {"a line from the middle of a text", std::string("abc\ndefghijkl").substr(4), 25.0f, false, 4},
        {"cut after the one starting beyond", "abcdefghij", 45.0f, false, 6},
        {"a character starting at the edge is the last", "abcdefghij", 40.0f, false, 5},
        {"exactly as wide as the text", "abcd", 40.0f, false, 4},
        {"a five-megabyte name", megabytes, 300.0f, false, 31},
        {"only the first line", "ab\ncdefgh", 200.0f, false, 2},
        {"a line break first", "\nabc", 200.0f, false, 0},
        {"a line break beyond the width", "abcdefgh\nij", 25.0f, false, 4},
        {"carriage returns move nothing", "a\r\r\rbcdefgh", 25.0f, false, 7},
        {"nothing can be seen", "abc", 0.0f, false, 1},
        {"the text starts right of the window", "abc", -50.0f, false, 1},
        {"empty text", "", 45.0f, false, 0},
        // Each V starts 4 px earlier: A0 V6 A16 V22 A32 V38 A48, one more than without kerning.
        {"kerning moves later characters left", "AVAVAVAVAV", 45.0f, true, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.kerning ? VisibleLineLength(c.text, c.width, kernAV, tenEach)
                            : VisibleLineLength(c.text, c.width, noKerning, tenEach),
            c.length);
    }
}

// A note of thousands of lines is drawn only where a window can show it: with lines 16 px apart,
// a view over 100 to 200 px of the text reaches lines 6 to 12, and with the line on each side
// whose accents or descenders may reach in, lines 5 to 13.
TEST(VisibleLineSpan, LinesThatMayReachIntoTheView)
{
    const struct
    {
        const char* name;
        std::size_t lineCount;
        float lineSpacing, top, bottom;
        std::size_t first, last;
    } cases[] = {
        {"a view in the middle of a long note", 5'000, 16.0f, 100.0f, 200.0f, 5, 14},
        {"the view on line boundaries", 5'000, 16.0f, 96.0f, 192.0f, 5, 13},
        {"a view above the text", 5'000, 16.0f, -300.0f, -100.0f, 0, 0},
        {"a view reaching just above the first line", 5'000, 16.0f, -300.0f, -10.0f, 0, 1},
        {"a view below the text", 10, 16.0f, 400.0f, 600.0f, 0, 0},
        {"a short text wholly inside", 3, 16.0f, -50.0f, 600.0f, 0, 3},
        {"the last line", 10, 16.0f, 150.0f, 300.0f, 8, 10},
        {"no lines", 0, 16.0f, 0.0f, 600.0f, 0, 0},
        {"no line spacing", 10, 0.0f, 0.0f, 600.0f, 0, 0},
        {"an empty view", 10, 16.0f, 50.0f, 50.0f, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const LineSpan span = VisibleLineSpan(c.lineCount, c.lineSpacing, c.top, c.bottom);
        EXPECT_EQ(span.first, c.first);
        EXPECT_EQ(span.last, c.last);
    }
}

} // namespace
