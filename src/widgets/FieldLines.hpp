#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

// The line rules of a text field with room for a few lines: how many fit, which of a longer
// text are shown, where the caret stands and where a line too wide for the field is broken.
// Plain values; the field measures its font and calls these.

// How many lines fit one under another into `height` pixels, when lines stand `lineSpacing`
// apart and the glyphs of one line reach over `lineHeight` pixels (from the highest glyph's
// top to the lowest glyph's bottom, outlines included). At least one: a field always shows the
// line that is typed into, even where it has no room for a whole one.
std::size_t LinesThatFit(float height, float lineSpacing, float lineHeight);

// `count` lines from line `first`.
struct ShownLines
{
    std::size_t first = 0;
    std::size_t count = 0;
    bool operator==(const ShownLines&) const = default;
};

// The lines shown of `lineCount` lines by a field with room for `capacity`: all of them when
// they fit; otherwise `capacity` lines from `first` (as last scrolled), moved the least that
// brings `caretLine` into view when there is a caret to keep in view, and never so far that
// room is left below the last line.
ShownLines LinesShown(std::size_t lineCount, std::size_t capacity, std::size_t first,
    std::optional<std::size_t> caretLine);

// The first line shown after scrolling `lines` lines toward the end (toward the start when
// negative), held between the first line and the last place that fills the field.
std::size_t ScrolledFirstLine(std::size_t first, long long lines, std::size_t lineCount, std::size_t capacity);

// The line the caret stands on, of the lines starting at `lineStarts` (the first at 0). It
// goes where the next character will: after the last one, so on a line of its own once the
// text ends with a line break, and on the line a too-long last word was moved to.
std::size_t CaretLine(const std::vector<std::size_t>& lineStarts);

// The vertical middle of line `line` of `lineCount` lines standing `lineSpacing` apart whose
// middle is at `blockMiddle`. A single line's middle is the block's.
float LineMiddle(float blockMiddle, std::size_t line, std::size_t lineCount, float lineSpacing);

// Where the lines of `text` start (at 0 and after each line break) once every line that
// reaches beyond `width` pixels is broken: after its last blank that lets the part before it
// fit, or else before its first character that does not fit; each part keeps at least one
// character. `kerning` (previous, current) and `advance` (current) move the pen as the text
// layout does; `reach` (current) is how far right of its pen a character's glyph reaches
// (nothing for a blank). A carriage return moves nothing.
std::vector<std::size_t> FittingLineStarts(std::string_view text, float width,
    const std::function<float(std::uint32_t, std::uint32_t)>& kerning,
    const std::function<float(std::uint32_t)>& advance, const std::function<float(std::uint32_t)>& reach);
