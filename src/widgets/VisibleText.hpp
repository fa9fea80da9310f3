#pragma once

#include <SFML/Graphics/Text.hpp>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>

// A text of megabytes costs in proportion to its length each time SFML lays it out or draws
// it, though a window shows a few dozen lines of a few hundred pixels of it. These find the
// part that can be seen.

// How many bytes of the first line of `text` to draw when `width` pixels can be seen from
// where the line starts: the line up to its line break, cut after the first character whose
// pen position lies at or beyond `width`; that one is kept, as a glyph may reach a little left
// of its pen position. `kerning` (previous, current) and `advance` (current) move the pen as
// SFML's text layout does.
std::size_t VisibleLineLength(std::string_view text, float width,
    const std::function<float(std::uint32_t, std::uint32_t)>& kerning,
    const std::function<float(std::uint32_t)>& advance);

// The same with the pen moved by the font, size, style and letter spacing of `style`; the
// whole line when it has no font.
std::size_t VisibleLineLength(std::string_view text, float width, const sf::Text& style);

// The lines of a text, line k standing at k * lineSpacing in the text's own coordinates, whose
// glyphs may reach into the vertical span [top, bottom): lines first to last - 1. A line's
// glyphs and outlines are counted as reaching up to one line spacing above it and below it.
struct LineSpan
{
    std::size_t first = 0;
    std::size_t last = 0;
};
LineSpan VisibleLineSpan(std::size_t lineCount, float lineSpacing, float top, float bottom);

// The cells of a row of equal cells (tabs side by side, list rows one under another), cell i
// covering [start + i * cellSize, start + (i + 1) * cellSize), that lie at least partly inside
// the span [viewStart, viewEnd): cells first to last - 1 (an empty range when none does).
struct CellSpan
{
    int first = 0;
    int last = 0;
};
CellSpan VisibleCellSpan(int start, int cellSize, int cellCount, float viewStart, float viewEnd);
