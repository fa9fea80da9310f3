/*
 * Stores a hand-drawn bitmap for each supported character as rows of '#' and spaces, and turns a
 * string into a Shape. A Shape here is a predicate over canvas coordinates: it maps a point to a
 * character cell and a font pixel, then asks GlyphPixel whether that pixel is lit. DrawCentredText
 * measures the text with TextWidth, fills that shape on a blank layer the size of the canvas, and
 * composites the layer with an outline. Characters that have no glyph, including lower case and
 * space, come out blank but still take up a full advance.
 */
#include "PixelFont.hpp"

#include <array>
#include <cmath>

namespace art {

namespace {

// Each row string is indexed by column, so every row must hold at least kGlyphWidth characters.
struct Glyph
{
    char c;
    std::array<const char*, kGlyphHeight> rows;
};

// Drawn by hand on a 5 x 7 grid; '#' is a lit pixel.
constexpr Glyph kGlyphs[] = {
    {'A', {" ### ", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"}},
    {'B', {"#### ", "#   #", "#   #", "#### ", "#   #", "#   #", "#### "}},
    {'C', {" ### ", "#   #", "#    ", "#    ", "#    ", "#   #", " ### "}},
    {'D', {"#### ", "#   #", "#   #", "#   #", "#   #", "#   #", "#### "}},
    {'E', {"#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#####"}},
    {'F', {"#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#    "}},
    {'G', {" ### ", "#   #", "#    ", "# ###", "#   #", "#   #", " ####"}},
    {'H', {"#   #", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"}},
    {'I', {" ### ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "}},
    {'J', {"  ###", "   # ", "   # ", "   # ", "   # ", "#  # ", " ##  "}},
    {'K', {"#   #", "#  # ", "# #  ", "##   ", "# #  ", "#  # ", "#   #"}},
    {'L', {"#    ", "#    ", "#    ", "#    ", "#    ", "#    ", "#####"}},
    {'M', {"#   #", "## ##", "# # #", "# # #", "#   #", "#   #", "#   #"}},
    {'N', {"#   #", "#   #", "##  #", "# # #", "#  ##", "#   #", "#   #"}},
    {'O', {" ### ", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "}},
    {'P', {"#### ", "#   #", "#   #", "#### ", "#    ", "#    ", "#    "}},
    {'Q', {" ### ", "#   #", "#   #", "#   #", "# # #", "#  # ", " ## #"}},
    {'R', {"#### ", "#   #", "#   #", "#### ", "# #  ", "#  # ", "#   #"}},
    {'S', {" ####", "#    ", "#    ", " ### ", "    #", "    #", "#### "}},
    {'T', {"#####", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  "}},
    {'U', {"#   #", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "}},
    {'V', {"#   #", "#   #", "#   #", "#   #", "#   #", " # # ", "  #  "}},
    {'W', {"#   #", "#   #", "#   #", "# # #", "# # #", "# # #", " # # "}},
    {'X', {"#   #", "#   #", " # # ", "  #  ", " # # ", "#   #", "#   #"}},
    {'Y', {"#   #", "#   #", " # # ", "  #  ", "  #  ", "  #  ", "  #  "}},
    {'Z', {"#####", "    #", "   # ", "  #  ", " #   ", "#    ", "#####"}},
    {'0', {" ### ", "#   #", "#  ##", "# # #", "##  #", "#   #", " ### "}},
    {'1', {"  #  ", " ##  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "}},
    {'2', {" ### ", "#   #", "    #", "   # ", "  #  ", " #   ", "#####"}},
    {'3', {"#####", "   # ", "  #  ", "   # ", "    #", "#   #", " ### "}},
    {'4', {"   # ", "  ## ", " # # ", "#  # ", "#####", "   # ", "   # "}},
    {'5', {"#####", "#    ", "#### ", "    #", "    #", "#   #", " ### "}},
    {'6', {"  ## ", " #   ", "#    ", "#### ", "#   #", "#   #", " ### "}},
    {'7', {"#####", "    #", "   # ", "  #  ", " #   ", " #   ", " #   "}},
    {'8', {" ### ", "#   #", "#   #", " ### ", "#   #", "#   #", " ### "}},
    {'9', {" ### ", "#   #", "#   #", " ####", "    #", "   # ", " ##  "}},
    {'.', {"     ", "     ", "     ", "     ", "     ", " ##  ", " ##  "}},
    {'+', {"     ", "  #  ", "  #  ", "#####", "  #  ", "  #  ", "     "}},
    {'-', {"     ", "     ", "     ", "#####", "     ", "     ", "     "}},
    {'!', {"  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "     ", "  #  "}},
    {'?', {" ### ", "#   #", "    #", "   # ", "  #  ", "     ", "  #  "}},
    {'/', {"    #", "    #", "   # ", "  #  ", " #   ", "#    ", "#    "}},
};

// Scans the table in order, so the first entry for a character wins and a later duplicate is never
// reached.
const Glyph* Find(char c)
{
    for (const auto& g : kGlyphs)
        if (g.c == c)
            return &g;
    // Unknown characters end here, and GlyphPixel then treats them as entirely unlit.
    return nullptr;
}

} // namespace

bool GlyphPixel(char c, int column, int row)
{
    // TextShape sends column 5, which is the spacing column of each advance, and rows below the
    // glyph to this function, so the bounds check must come before any indexing.
    if (column < 0 || column >= kGlyphWidth || row < 0 || row >= kGlyphHeight)
        return false;
    const Glyph* g = Find(c);
    return g != nullptr && g->rows[static_cast<size_t>(row)][column] == '#';
}

float TextWidth(std::string_view text, float pixelSize)
{
    if (text.empty())
        return 0;
    // The spacing column after the last character is dropped. For example, "MA" is 2 * 6 - 1 = 11
    // font pixels wide, which is 22 canvas pixels at pixelSize 2.
    return static_cast<float>(text.size() * kGlyphAdvance - 1) * pixelSize;
}

Shape TextShape(std::string_view text, float x, float y, float pixelSize)
{
    // The square-pixel form simply forwards the same size for both width and height.
    return TextShape(text, x, y, pixelSize, pixelSize);
}

Shape TextShape(std::string_view text, float x, float y, float pixelWidth, float pixelHeight)
{
    // The text is copied so that the returned closure owns its characters and does not depend on
    // the caller's string_view staying alive.
    std::string copy(text);
    return [=](float px, float py) {
        const float u = (px - x) / pixelWidth;
        const float v = (py - y) / pixelHeight;
        // This early return is required because static_cast<int> truncates toward zero, so a u
        // between -1 and 0 would otherwise land in cell 0, column 0.
        if (u < 0 || v < 0)
            return false;
        // The cell is the character index. For example, u = 13.4 gives cell 13 / 6 = 2 and column
        // 13 - 12 = 1.
        const int cell = static_cast<int>(u) / kGlyphAdvance;
        // Points to the right of the last character are unlit.
        if (cell >= static_cast<int>(copy.size()))
            return false;
        const int column = static_cast<int>(std::floor(u)) - cell * kGlyphAdvance;
        return GlyphPixel(copy[static_cast<size_t>(cell)], column, static_cast<int>(std::floor(v)));
    };
}

void DrawCentredText(Canvas& canvas, std::string_view text, float cx, float y, float pixelWidth, float pixelHeight,
                     Rgba fill, Rgba outline)
{
    // The text is drawn on its own empty layer so that DrawOutlined receives only the glyphs at
    // offset 0, 0, not whatever the canvas already holds.
    Canvas layer(canvas.Width(), canvas.Height());
    const float width = TextWidth(text, pixelWidth);
    const float x = cx - width / 2;
    // The bounds start at the left edge derived from the measured width and extend the text's
    // seven font-pixel height, plus one pixel on the right and bottom.
    layer.Fill({x, y, x + width + 1, y + kGlyphHeight * pixelHeight + 1}, TextShape(text, x, y, pixelWidth, pixelHeight),
               fill);
    canvas.DrawOutlined(layer, 0, 0, outline);
}

} // namespace art
