/*
 * Tests the pure layout functions of a multi-line text field, none of which needs a display. They
 * cover how many lines fit a height, which lines are shown around the caret, how far a scroll may
 * go, which line the caret is on, where each line's middle stands, and where a text wraps to fit a
 * width. FittingLineStarts takes its kerning, advance and ink-reach functions as arguments, so the
 * cases use fixed glyph widths instead of a font.
 */
#include "widgets/FieldLines.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

// When an expectation fails, gtest prints a ShownLines as its first line, the line after its last,
// and its count. The function is defined at global scope, outside the anonymous namespace, where
// gtest's lookup can find it.
void PrintTo(const ShownLines& lines, std::ostream* out)
{
    *out << "lines " << lines.first << " to " << lines.first + lines.count << " (" << lines.count << ")";
}

namespace {

// For example the locker notes' face, 94 px high less a pixel above and below, with lines 16 px
// apart whose glyphs reach over 21 px.
TEST(LinesThatFit, WholeLinesOfTheirOwnHeightOneSpacingApart)
{
    // n lines fit when lineHeight + (n - 1) * spacing <= height. 21 + 4 * 16 = 85, so a height of
    // 85 fits 5 lines and 84.9 fits 4. The result is never below 1, even for zero, negative or NaN
    // heights or zero spacing.
    const struct
    {
        const char* name;
        float height;
        float spacing;
        float lineHeight;
        std::size_t lines;
    } cases[] = {
        {"the notes field", 92.0f, 16.0f, 21.0f, 5},
        {"exactly five", 85.0f, 16.0f, 21.0f, 5},
        {"a pixel short of five", 84.9f, 16.0f, 21.0f, 4},
        {"one line exactly", 21.0f, 16.0f, 21.0f, 1},
        {"a one-line field lower than a line", 16.0f, 16.0f, 21.0f, 1},
        {"no height", 0.0f, 16.0f, 21.0f, 1},
        {"a negative height", -40.0f, 16.0f, 21.0f, 1},
        {"no line spacing", 92.0f, 0.0f, 21.0f, 1},
        {"no number", std::numeric_limits<float>::quiet_NaN(), 16.0f, 21.0f, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LinesThatFit(c.height, c.spacing, c.lineHeight), c.lines);
    }
}

// Which lines a field with room for 5 shows, for where the caret stands.
TEST(LinesShown, TheCaretsLineIsBroughtIntoViewTheLeastWay)
{
    // An empty optional means there is no caret, so only clamping to the text applies.
    const std::optional<std::size_t> noCaret;
    const struct
    {
        const char* name;
        std::size_t lineCount;
        std::size_t capacity;
        std::size_t first;
        std::optional<std::size_t> caretLine;
        ShownLines shown;
    } cases[] = {
        {"a text that fits is shown whole", 3, 5, 0, 2, {0, 3}},
        {"exactly as many lines as fit", 5, 5, 0, 4, {0, 5}},
        {"a text that fits ignores an old scroll", 3, 5, 7, 2, {0, 3}},
        {"caret on the last of 8 lines: the last 5", 8, 5, 0, 7, {3, 5}},
        {"caret on the last of 12 lines: the last 5", 12, 5, 0, 11, {7, 5}},
        {"caret already in view: nothing moves", 12, 5, 4, 6, {4, 5}},
        {"caret at the view's last line", 12, 5, 4, 8, {4, 5}},
        {"caret one line below the view", 12, 5, 4, 9, {5, 5}},
        {"caret above the view", 12, 5, 6, 2, {2, 5}},
        {"caret on the first line", 12, 5, 6, 0, {0, 5}},
        {"caret past the last line counts as on it", 12, 5, 0, 40, {7, 5}},
        {"no caret: kept as scrolled", 12, 5, 4, noCaret, {4, 5}},
        {"no caret: never past the end", 12, 5, 10, noCaret, {7, 5}},
        {"lines erased under the view", 6, 5, 7, noCaret, {1, 5}},
        {"a field of one line shows the caret's", 3, 1, 0, 2, {2, 1}},
        {"no room counts as one line", 3, 0, 0, 2, {2, 1}},
        {"an empty text", 0, 5, 3, 0, {0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LinesShown(c.lineCount, c.capacity, c.first, c.caretLine), c.shown);
    }
}

TEST(ScrolledFirstLine, HeldBetweenTheStartAndTheLastFullView)
{
    // first is clamped to 0..lineCount - capacity before the move and again after it. So 30 counts
    // as 7, and one line back gives 6. A capacity of 0 counts as 1, so 4 lines allow a first line
    // of up to 3. The LLONG_MIN and LLONG_MAX cases must clamp without overflowing.
    const struct
    {
        const char* name;
        std::size_t first;
        long long lines;
        std::size_t lineCount;
        std::size_t capacity;
        std::size_t after;
    } cases[] = {
        {"one line on", 2, 1, 12, 5, 3},
        {"one line back", 2, -1, 12, 5, 1},
        {"back past the start", 1, -3, 12, 5, 0},
        {"on past the end", 6, 3, 12, 5, 7},
        {"from beyond the end", 30, -1, 12, 5, 6},
        {"a text that fits does not scroll", 0, 2, 4, 5, 0},
        {"no room counts as one line", 0, 2, 4, 0, 2},
        {"the furthest turn back", 5, LLONG_MIN, 12, 5, 0},
        {"the furthest turn on", 5, LLONG_MAX, 12, 5, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ScrolledFirstLine(c.first, c.lines, c.lineCount, c.capacity), c.after);
    }
}

// The caret goes where the next character goes: after the last one.
TEST(CaretLine, TheLineOfTheTextsEnd)
{
    const struct
    {
        const char* name;
        std::vector<std::size_t> lineStarts;
        std::size_t line;
    } cases[] = {
        {"one line", {0}, 0},
        {"three lines", {0, 26, 40}, 2},
        {"after a closing line break: the empty line after it", {0, 3}, 1},
        {"nothing", {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CaretLine(c.lineStarts), c.line);
    }
}

TEST(LineMiddle, LinesStandOneSpacingApartAroundTheBlocksMiddle)
{
    // Line centres are middle + (line - (lineCount - 1) / 2) * spacing. The first of five is 567 -
    // 2 * 16 = 535, and the second of two is 567 + 0.5 * 16 = 575. A count of 0 counts as 1.
    const struct
    {
        const char* name;
        std::size_t line;
        std::size_t lineCount;
        float middle;
    } cases[] = {
        {"a single line stands at the middle", 0, 1, 567.0f},
        {"first of two", 0, 2, 559.0f},
        {"second of two", 1, 2, 575.0f},
        {"first of five", 0, 5, 535.0f},
        {"middle of five", 2, 5, 567.0f},
        {"last of five", 4, 5, 599.0f},
        {"no line counts as one", 0, 0, 567.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LineMiddle(567.0f, c.line, c.lineCount, 16.0f), c.middle);
    }
}

// Every character 10 px wide whose glyph reaches 8 px right of its pen; blanks 5 px with no ink.
TEST(FittingLineStarts, LinesTooWideAreBrokenAfterABlankElseWhereTheyReachOut)
{
    // Kerning takes the previous and current code points and shifts the pen before the current
    // character is placed.
    const auto noKerning = [](std::uint32_t, std::uint32_t) { return 0.0f; };
    const auto advance = [](std::uint32_t c) { return c == ' ' ? 5.0f : 10.0f; };
    // A character's ink ends at pen + reach, 2 px short of the next pen. Blanks have no ink, so
    // only inked characters can overflow the width.
    const auto reach = [](std::uint32_t c) { return c == ' ' ? 0.0f : 8.0f; };
    // Pairs "AV" pull the V 4 px to the left, as fonts do.
    const auto kernAV = [](std::uint32_t previous, std::uint32_t current) {
        return previous == 'A' && current == 'V' ? -4.0f : 0.0f;
    };
    // A character overflows when its pen plus reach passes the width. The break goes after the
    // last blank on the line that is not at its start, otherwise before the overflowing character,
    // and every line keeps at least one character. In "abcd" the d's pen is 30, and 30 + 8 = 38,
    // so a width of 38 fits and 37.9 breaks before the d at 3. With kernAV, "AVAV" ends with the
    // V's pen at 22, reaching 30 within 34. Without kerning it reaches 38 and breaks.
    const struct
    {
        const char* name;
        std::string text;
        float width;
        bool kerning;
        std::vector<std::size_t> starts;
    } cases[] = {
        {"a line that fits", "abcd", 38.0f, false, {0}},
        {"one pixel too narrow: the last character goes on", "abcd", 37.9f, false, {0, 3}},
        {"the text's own line breaks", "ab\ncd\n", 100.0f, false, {0, 3, 6}},
        {"a long word is broken where it reaches out", "abcdefghij", 40.0f, false, {0, 4, 8}},
        {"broken after the last blank that fits", "ab cd efgh", 60.0f, false, {0, 6}},
        {"the earlier blank when the later does not fit", "ab cd efghij", 38.0f, false, {0, 3, 6, 10}},
        {"blanks beyond the edge stay on the line", "abc      d", 38.0f, false, {0, 9}},
        {"a part is measured afresh", "ab cdefghijkl", 48.0f, false, {0, 3, 8}},
        {"at least one character each, however narrow", "abc", 0.0f, false, {0, 1, 2}},
        {"a leading blank is no break", " abcd", 30.0f, false, {0, 3}},
        {"nor are those that start a line", "ab\n  cdef", 28.0f, false, {0, 3, 7}},
        {"kerning lets a pair fit", "AVAV", 34.0f, true, {0}},
        {"without it the pair is broken", "AVAV", 34.0f, false, {0, 3}},
        {"carriage returns move nothing", "a\r\r\rbc", 28.0f, false, {0}},
        {"each line on its own", "abcdef\nab cd", 38.0f, false, {0, 4, 7, 10}},
        {"an empty text", "", 10.0f, false, {0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both calls pass the same advance and reach; only kerning differs. A carriage return
        // advances nothing, so "a\r\r\rbc" reaches 28 at most.
        const std::vector<std::size_t> starts = c.kerning
            ? FittingLineStarts(c.text, c.width, kernAV, advance, reach)
            : FittingLineStarts(c.text, c.width, noKerning, advance, reach);
        EXPECT_EQ(starts, c.starts);
    }
}

} // namespace
