/*
 * Computes a multi-line field's layout from plain numbers and measuring callbacks: how many lines
 * fit, which run of lines is shown or scrolled to, where each line's middle sits and where
 * wrapping breaks the text. LinesShown and ScrolledFirstLine hold the first line to the same
 * range, 0 to lineCount minus capacity, and FittingLineStarts yields the starts CaretLine reads.
 */
#include "widgets/FieldLines.hpp"

#include <algorithm>
#include <cmath>

std::size_t LinesThatFit(float height, float lineSpacing, float lineHeight)
{
    // Written as negated comparisons so a NaN spacing or height also gets one line, as does a zero
    // or negative spacing.
    if (!(lineSpacing > 0.0f) || !(height >= lineHeight))
        return 1;
    // The first line takes its whole height, each further one a line spacing more.
    const double more = std::floor((static_cast<double>(height) - lineHeight) / lineSpacing);
    // The cap keeps a huge quotient from overflowing the cast; height 50, spacing 20 and line
    // height 18 give floor(32 / 20) = 1, so 2 lines.
    return 1 + static_cast<std::size_t>(std::min(more, 1e9));
}

ShownLines LinesShown(std::size_t lineCount, std::size_t capacity, std::size_t first,
    std::optional<std::size_t> caretLine)
{
    capacity = std::max<std::size_t>(capacity, 1);
    if (lineCount <= capacity)
        return {0, lineCount};
    const std::size_t lastFirst = lineCount - capacity;
    first = std::min(first, lastFirst);
    if (caretLine) {
        // A caret past the end is held to the last line before the view is moved to it.
        const std::size_t caret = std::min(*caretLine, lineCount - 1);
        if (caret < first)
            first = caret;
        else if (caret >= first + capacity)
            first = caret - capacity + 1;
    }
    return {first, capacity};
}

std::size_t ScrolledFirstLine(std::size_t first, long long lines, std::size_t lineCount, std::size_t capacity)
{
    capacity = std::max<std::size_t>(capacity, 1);
    if (lineCount <= capacity)
        return 0;
    const std::size_t lastFirst = lineCount - capacity;
    first = std::min(first, lastFirst);
    if (lines < 0) {
        // Negated after adding one so the lowest long long cannot overflow; lines = -3 gives 2 + 1
        // = 3 lines back.
        const std::size_t back = static_cast<std::size_t>(-(lines + 1)) + 1;
        return back >= first ? 0 : first - back;
    }
    const std::size_t on = static_cast<std::size_t>(lines);
    // Compared with the distance left to lastFirst instead of summed, so a huge step cannot wrap
    // around.
    return on >= lastFirst - first ? lastFirst : first + on;
}

std::size_t CaretLine(const std::vector<std::size_t>& lineStarts)
{
    return lineStarts.empty() ? 0 : lineStarts.size() - 1;
}

float LineMiddle(float blockMiddle, std::size_t line, std::size_t lineCount, float lineSpacing)
{
    const double offset = static_cast<double>(line) - (static_cast<double>(std::max<std::size_t>(lineCount, 1)) - 1.0) / 2.0;
    return static_cast<float>(blockMiddle + offset * lineSpacing);
}

std::vector<std::size_t> FittingLineStarts(std::string_view text, float width,
    const std::function<float(std::uint32_t, std::uint32_t)>& kerning,
    const std::function<float(std::uint32_t)>& advance, const std::function<float(std::uint32_t)>& reach)
{
    std::vector<std::size_t> starts{0};
    std::size_t start = 0;
    float pen = 0.0f;
    std::uint32_t previous = 0;
    // Where the part after the last blank that fits begins; `start` while there is none. Blanks
    // before the part's first other character break nothing: the part would hold only blanks.
    std::size_t afterBlank = 0;
    bool hasInk = false;
    for (std::size_t i = 0; i < text.size();) {
        const std::uint32_t current = static_cast<unsigned char>(text[i]);
        if (current == '\n') {
            starts.push_back(i + 1);
            start = afterBlank = i + 1;
            hasInk = false;
            pen = 0.0f;
            previous = 0;
            ++i;
            continue;
        }
        if (current == '\r') {
            ++i;
            continue;
        }
        const float at = pen + kerning(previous, current);
        // A blank never forces a break, and i > start keeps at least one character per part, so
        // next always lies past start and the loop advances.
        if (current != ' ' && i > start && at + reach(current) > width) {
            // Broken after the last blank when there is one, else here; the part that follows
            // is measured afresh from its own start.
            const std::size_t next = afterBlank > start ? afterBlank : i;
            starts.push_back(next);
            start = afterBlank = next;
            hasInk = false;
            pen = 0.0f;
            previous = 0;
            // Rewinding to the break point measures the carried word again from a pen at zero.
            i = next;
            continue;
        }
        pen = at + advance(current);
        previous = current;
        ++i;
        if (current != ' ')
            hasInk = true;
        else if (hasInk)
            afterBlank = i;
    }
    return starts;
}
