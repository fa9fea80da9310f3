#pragma once

// A 5 x 7 bitmap font of our own for lettering in the generated art: capitals, digits and a
// few signs. Glyph pixels are drawn as squares of any size, anti-aliased at their edges.

#include "Canvas.hpp"

#include <string_view>

namespace art {

inline constexpr int kGlyphWidth = 5;
inline constexpr int kGlyphHeight = 7;
inline constexpr int kGlyphAdvance = 6; // glyph plus one column of space

// Whether font pixel (column, row) of the glyph for c is lit; unknown characters are blank.
bool GlyphPixel(char c, int column, int row);

// Width of a text in pixels at the given size of one font pixel.
float TextWidth(std::string_view text, float pixelSize);

// The shape of a text whose top left corner is at (x, y); font pixels are pixelWidth wide
// and pixelHeight high (a narrower width condenses long words).
Shape TextShape(std::string_view text, float x, float y, float pixelWidth, float pixelHeight);
Shape TextShape(std::string_view text, float x, float y, float pixelSize);

// Draws text centred on cx with its top at y, with an outline for contrast.
void DrawCentredText(Canvas& canvas, std::string_view text, float cx, float y, float pixelWidth, float pixelHeight,
                     Rgba fill, Rgba outline);

} // namespace art
