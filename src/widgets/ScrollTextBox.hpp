#pragma once

#include "widgets/Canvas.hpp"

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/Text.hpp>

#include <string>
#include <vector>

// A read-only box of wrapped text lines with a fixed number of 16 px rows and a scroll bar
// at its right edge. Once scrolled to the end it follows new lines at the end until it is
// scrolled again. The owner sets `rows`, `wrapWidth` and the font and character size of
// `lineText` directly, and calls SetSize before SetPosition.
class ScrollTextBox
{
public:
    ScrollTextBox();
    ScrollTextBox(const ScrollTextBox&) = delete;
    ScrollTextBox& operator=(const ScrollTextBox&) = delete;

    void SetSize(float newWidth, float newHeight);
    // Uses the width of the last SetSize.
    void SetPosition(int newX, int newY);
    // Fill of the box and the track; the thumb is 40 lighter.
    void SetBackgroundColor(sf::Color color);
    void SetOutlineColor(sf::Color color);
    // Outline of the box and the track; the thumb's is 1 px thicker.
    void SetOutlineThickness(float thickness);
    void SetTextColor(sf::Color color);
    // Wraps every text into lines; null empties the box. The view is kept within the new
    // lines, and follows their end while it sticks to the bottom.
    void SetLines(const std::vector<std::string>* texts);
    // Positive n scrolls toward the top; stops following the end.
    void ScrollBy(int n);
    // Keeps the first visible line within the lines and places the thumb.
    void UpdateScrollThumb();
    bool IsScrollBarShown() const;
    // The box with its outline, in window coordinates.
    sf::FloatRect GetGlobalBounds() const;

    void Draw(Canvas& target);

    sf::RectangleShape background;
    float width = 0.0f;
    float height = 0.0f;
    int x = 0;
    int y = 0;
    sf::Text lineText;
    sf::Color textColor = sf::Color(0, 0, 0, 255);
    int firstVisibleLine = 0;
    bool scrollBarShown = false;
    sf::RectangleShape track;
    sf::RectangleShape thumb;
    bool stickToBottom = false;
    int rows = 0;
    int wrapWidth = 0;
    std::vector<std::string> lines;
};
