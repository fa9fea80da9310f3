/*
 * Finds the part of a long text that can be seen: how many bytes of a line's start fit a width,
 * and which lines or equal cells fall in a view span. The style overload builds kerning and
 * advance functions from the font and hands them to the generic walk.
 */
#include "widgets/VisibleText.hpp"

#include <SFML/Graphics/Font.hpp>

#include <algorithm>
#include <cmath>

std::size_t VisibleLineLength(std::string_view text, float width,
    const std::function<float(std::uint32_t, std::uint32_t)>& kerning,
    const std::function<float(std::uint32_t)>& advance)
{
    float pen = 0.0f;
    std::uint32_t previous = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Read as unsigned, so bytes above 127 give codes 128 to 255, not negative ones.
        const std::uint32_t current = static_cast<unsigned char>(text[i]);
        if (current == '\n')
            return i;
        // Counted as not moving the pen, which keeps the cut on the safe side.
        if (current == '\r')
            continue;
        pen += kerning(previous, current);
        // Advances of 8, no kerning, width 20: pens 0, 8 and 16 stay under, the fourth byte starts
        // at 24 and 4 is returned.
        if (pen >= width)
            return i + 1;
        pen += advance(current);
        previous = current;
    }
    return text.size();
}

std::size_t VisibleLineLength(std::string_view text, float width, const sf::Text& style)
{
    const sf::Font* font = style.getFont();
    if (font == nullptr)
        return std::min(text.find('\n'), text.size());
    const unsigned int size = style.getCharacterSize();
    const bool bold = (style.getStyle() & sf::Text::Bold) != 0;
    // As SFML spaces letters: a third of a blank per step of the spacing factor above 1.
    const float blank = font->getGlyph(' ', size, bold).advance;
    const float letterSpacing = blank / 3.0f * (style.getLetterSpacing() - 1.0f);
    const auto kerning = [&](std::uint32_t previous, std::uint32_t current) {
        return font->getKerning(previous, current, size);
    };
    const auto advance = [&](std::uint32_t current) {
        if (current == ' ')
            return blank + letterSpacing;
        if (current == '\t')
            return 4.0f * (blank + letterSpacing);
        return font->getGlyph(current, size, bold).advance + letterSpacing;
    };
    return VisibleLineLength(text, width, kerning, advance);
}

LineSpan VisibleLineSpan(std::size_t lineCount, float lineSpacing, float top, float bottom)
{
    // Written with ! so a NaN spacing or bound also gives the empty span.
    if (lineCount == 0 || !(lineSpacing > 0.0f) || !(top < bottom))
        return {};
    const double count = static_cast<double>(lineCount);
    const auto clampLine = [&](double k) { return static_cast<std::size_t>(std::clamp(k, 0.0, count)); };
    // Line k reaches from (k - 1) * lineSpacing to (k + 2) * lineSpacing.
    const LineSpan span{clampLine(std::floor(top / lineSpacing) - 1.0), clampLine(std::ceil(bottom / lineSpacing) + 1.0)};
    return span.first < span.last ? span : LineSpan{};
}

CellSpan VisibleCellSpan(int start, int cellSize, int cellCount, float viewStart, float viewEnd)
{
    if (cellSize <= 0 || cellCount <= 0)
        return {};
    const auto clampIndex = [&](double i) { return static_cast<int>(std::clamp(i, 0.0, static_cast<double>(cellCount))); };
    // start 10, cellSize 30, view 70 to 130: floor(60 / 30) = 2 and ceil(120 / 30) = 4, so cells 2
    // and 3; the clamp keeps both within 0 to cellCount.
    const CellSpan span{clampIndex(std::floor((viewStart - start) / static_cast<double>(cellSize))),
        clampIndex(std::ceil((viewEnd - start) / static_cast<double>(cellSize)))};
    return span.first < span.last ? span : CellSpan{};
}
