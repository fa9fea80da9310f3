#pragma once

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/Text.hpp>
#include <SFML/Graphics/VertexArray.hpp>

#include <string>

// A grey bar with a coloured fill and a centred label. The window that holds it draws
// `quads` with default render states, then `labelText`.
class ProgressBar
{
public:
    ProgressBar(int width, int height);

    // Label font at character size 14.
    void SetFont(const sf::Font& font);
    void SetLabelOutline(sf::Color color, float thickness);
    // Stores the label and centres it in the label area.
    void SetLabel(std::string newLabel);
    // Moves the bar and the label area to the same point.
    void SetPosition(int newX, int newY);
    // Scales the bar, the label's character size and the label area.
    void SetScale(float s);
    // Filled share, 0 to 1; the owner keeps it in range.
    void SetFraction(float f);
    void SetFillColor(sf::Color color);

    // Background quad, then fill quad.
    void RebuildGeometry();

    int x = 0;
    int y = 0;
    std::string label;
    sf::IntRect labelArea;
    sf::Text labelText;
    sf::Color fillColor = sf::Color::Black;
    int width;
    int height;
    float fraction = 1.0f;
    float scale = 1.0f;
    sf::Color backgroundColor{150, 150, 150, 255};
    sf::VertexArray quads{sf::Quads};
};
