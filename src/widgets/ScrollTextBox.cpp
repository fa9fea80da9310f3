/*
 * Shows wrapped text lines in a fixed count of rows, with a scroll bar drawn only when there are
 * more lines than rows. SetLines rebuilds the lines and places the view, and ScrollBy moves it.
 * UpdateScrollThumb clamps firstVisibleLine and maps it onto the thumb's y, and Draw then reads
 * firstVisibleLine to choose the rows. stickToBottom is set when UpdateScrollThumb finds the view
 * past the end, and is cleared by ScrollBy; while it is set, SetLines jumps to the last lines.
 */
#include "widgets/ScrollTextBox.hpp"

#include "widgets/Latin1.hpp"
#include "widgets/Split.hpp"
#include "widgets/WordWrap.hpp"

#include <algorithm>
#include <cmath>

namespace {

constexpr float TrackWidth = 16.0f;
constexpr float ThumbWidth = 10.0f;
constexpr float ThumbHeight = 12.0f;
// The row pitch for Draw; the character size of lineText is set by the owner and is not tied to
// it.
constexpr int RowHeight = 16;

// Each of red, green and blue raised by `amount`, stopping at 255; always opaque.
sf::Color Lighter(sf::Color color, int amount)
{
    // channel + amount is computed as an int, so 230 + 40 = 270 is capped at 255 before the
    // narrowing.
    auto raise = [amount](sf::Uint8 channel) { return static_cast<sf::Uint8>(std::min(channel + amount, 255)); };
    return sf::Color(raise(color.r), raise(color.g), raise(color.b), 255);
}

} // namespace

ScrollTextBox::ScrollTextBox()
{
    lineText.setOutlineColor(sf::Color::Black);
    lineText.setOutlineThickness(1.0f);
}

void ScrollTextBox::SetSize(float newWidth, float newHeight)
{
    width = newWidth;
    height = newHeight;
    background.setSize(sf::Vector2f(width, height));
    track.setSize(sf::Vector2f(TrackWidth, height));
    // The thumb keeps one fixed size whatever the line count.
    thumb.setSize(sf::Vector2f(ThumbWidth, ThumbHeight));
}

void ScrollTextBox::SetPosition(int newX, int newY)
{
    x = newX;
    y = newY;
    const float left = static_cast<float>(x);
    const float top = static_cast<float>(y);
    background.setPosition(left, top);
    // Uses the stored width, which is why SetSize must come first; the track lies inside the box's
    // right edge.
    track.setPosition(left + width - TrackWidth, top);
    // The thumb starts 3 px in from the track's left and top; UpdateScrollThumb later changes only
    // its y.
    thumb.setPosition(left + width - TrackWidth + 3.0f, top + 3.0f);
}

void ScrollTextBox::SetBackgroundColor(sf::Color color)
{
    background.setFillColor(color);
    track.setFillColor(color);
    thumb.setFillColor(Lighter(color, 40));
}

void ScrollTextBox::SetOutlineColor(sf::Color color)
{
    background.setOutlineColor(color);
    track.setOutlineColor(color);
    thumb.setOutlineColor(color);
}

void ScrollTextBox::SetOutlineThickness(float thickness)
{
    background.setOutlineThickness(thickness);
    track.setOutlineThickness(thickness);
    thumb.setOutlineThickness(thickness + 1.0f);
}

void ScrollTextBox::SetTextColor(sf::Color color)
{
    textColor = color;
    lineText.setFillColor(color);
}

void ScrollTextBox::SetLines(const std::vector<std::string>* texts)
{
    lines.clear();
    if (texts) {
        std::vector<std::string> pieces;
        for (const std::string& text : *texts) {
            // Each text is wrapped to wrapWidth and cut at its newlines. Split gives no piece for
            // an empty text, so an empty entry adds no line.
            Split(WordWrap(wrapWidth, text), '\n', pieces);
            lines.insert(lines.end(), pieces.begin(), pieces.end());
        }
    }
    const int count = static_cast<int>(lines.size());
    // The bar is shown only when the lines outnumber the rows.
    scrollBarShown = rows < count;
    if (stickToBottom && rows < count) {
        firstVisibleLine = count - rows;
        UpdateScrollThumb();
        return;
    }
    // A shorter list must not leave the view past its end: the box would show nothing
    // and, with the scroll bar hidden, could not be scrolled back.
    firstVisibleLine = std::clamp(firstVisibleLine, 0, std::max(0, count - rows));
    // With no scroll bar there is no thumb to place.
    if (scrollBarShown)
        UpdateScrollThumb();
}

void ScrollTextBox::ScrollBy(int n)
{
    stickToBottom = false;
    firstVisibleLine -= n;
    UpdateScrollThumb();
}

void ScrollTextBox::UpdateScrollThumb()
{
    if (firstVisibleLine < 0)
        firstVisibleLine = 0;
    const int span = static_cast<int>(lines.size()) - rows;
    if (firstVisibleLine > span) {
        // With no more lines than rows the end is line 0, never a negative index.
        firstVisibleLine = std::max(span, 0);
        stickToBottom = true;
    }
    const float top = static_cast<float>(y) + 3.0f;
    // The lowest thumb y. The track's global bounds include its outline: y 100 and a track 202
    // high give trunc(100 + 202 - 17) = 285.
    const float bottom = std::trunc(static_cast<float>(y) + track.getGlobalBounds().height - ThumbHeight - 5.0f);
    if (span <= 0)
        return;
    float thumbY = static_cast<float>(firstVisibleLine) / static_cast<float>(span) * (bottom - top) + top;
    // Pins the last position to exactly bottom, whatever the float arithmetic gives.
    if (firstVisibleLine == span)
        thumbY = bottom;
    thumb.setPosition(thumb.getPosition().x, thumbY);
}

bool ScrollTextBox::IsScrollBarShown() const
{
    return scrollBarShown;
}

sf::FloatRect ScrollTextBox::GetGlobalBounds() const
{
    return background.getGlobalBounds();
}

void ScrollTextBox::Draw(Canvas& target)
{
    target.draw(background);
    if (scrollBarShown) {
        target.draw(track);
        target.draw(thumb);
    }
    const int count = static_cast<int>(lines.size());
    // Rows past the last line stay blank; negative indices are skipped rather than ending the
    // loop.
    for (int r = 0; r < rows; ++r) {
        const int index = firstVisibleLine + r;
        if (index >= count)
            break;
        if (index < 0)
            continue;
        lineText.setFillColor(textColor);
        // Text is inset 5 px from the left, with no top margin.
        lineText.setPosition(static_cast<float>(x + 5), static_cast<float>(y + RowHeight * r));
        lineText.setString(FromLatin1(lines[static_cast<std::size_t>(index)]));
        target.draw(lineText);
    }
}
