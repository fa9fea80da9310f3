#pragma once

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/Text.hpp>
#include <SFML/Graphics/VertexArray.hpp>

#include <functional>
#include <string>

// The largest character size from `preferred` down to 1 at which a text is at most `room` wide,
// `widthAt` giving its width at a size; 1 when even that is wider, 0 when `preferred` is 0.
unsigned FittingCharacterSize(unsigned preferred, float room, const std::function<float(unsigned)>& widthAt);

// A grey bar with a coloured fill and a centred label. The window that holds it draws
// `quads` with default render states, then `labelText`. A label too wide for the bar is drawn
// smaller, so that it never runs past the bar's ends.
class ProgressBar
{
public:
    ProgressBar(int width, int height);

    // Label font at character size 14.
    void SetFont(const sf::Font& font);
    void SetLabelOutline(sf::Color color, float thickness);
    // Stores the label, sizes it to fit and centres it in the label area.
    void SetLabel(std::string newLabel);
    // Moves the bar and the label area to the same point.
    void SetPosition(int newX, int newY);
    // Scales the bar, the label's character size and the label area; the label is fitted again.
    void SetScale(float s);
    // Filled share, 0 to 1; the owner keeps it in range.
    void SetFraction(float f);
    void SetFillColor(sf::Color color);

    // Background quad, then fill quad.
    void RebuildGeometry();

    // Room kept free between the label and each end of its area, as the fill's inset.
    static constexpr int LabelInset = 2;

    int x = 0;
    int y = 0;
    std::string label;
    sf::IntRect labelArea;
    sf::Text labelText;
    unsigned labelCharacterSize = 14; // the scaled size; a label that does not fit is drawn smaller
    sf::Color fillColor = sf::Color::Black;
    int width;
    int height;
    float fraction = 1.0f;
    float scale = 1.0f;
    sf::Color backgroundColor{150, 150, 150, 255};
    sf::VertexArray quads{sf::Quads};

private:
    void PlaceLabel();
};
