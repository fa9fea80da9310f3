#pragma once

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderStates.hpp>
#include <SFML/Graphics/Text.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/Graphics/VertexArray.hpp>
#include <SFML/Window/Event.hpp>

// A colour swatch that opens upward into a 128 x 128 colour wheel; a left press on the
// wheel picks the pixel under the pointer. The window that holds it draws, when closed,
// `swatch` then `label`; when open, `wheelQuad` with `wheelStates` then `swatch`.
// Not copyable: the render states point at the picker's own texture.
class ColorPicker
{
public:
    // Loads the wheel from Data/QuenlowData/ColorWheel.png; without it the wheel is a white
    // square that picks nothing.
    ColorPicker(int x, int y, const sf::Font& font);
    ColorPicker(const ColorPicker&) = delete;
    ColorPicker& operator=(const ColorPicker&) = delete;

    sf::Color GetColor() const;
    void SetColor(sf::Color color);
    bool IsClosed() const;

    // Opens on a press on the closed swatch, closes on a press outside the open wheel (both
    // return false so the owner offers the press on); true only when the press was on the
    // open wheel.
    bool HandleEvent(const sf::Event& event, int mouseX, int mouseY);
    // Rebuilds the wheel quad and the swatch for the current state.
    void RebuildGeometry();

    static constexpr int WheelSize = 128;

    sf::VertexArray wheelQuad{sf::Quads};
    sf::RenderStates wheelStates;
    sf::VertexArray swatch{sf::Quads};
    sf::Text label;
    bool closed = true;
    sf::Texture wheelTexture;
    sf::Image wheelImage;
    int swatchX;
    int swatchY;
    int wheelX;
    int wheelY;
    int wheelWidth = WheelSize;
    int wheelHeight = WheelSize;
    int frameX;
    int frameY;
    int frameWidth = 24;
    int frameHeight = 24;
    sf::Color selectedColor = sf::Color::Red;
};
