#pragma once

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/RenderStates.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/Graphics/VertexArray.hpp>
#include <SFML/Window/Event.hpp>

// A textured track with a knob showing one of five levels; a press on one of the five
// cells of its strip picks a level. The window that holds it draws `quads` with
// `renderStates`.
class TransparencySlider
{
public:
    // The texture belongs to the owner and must outlive the slider; the font is not needed.
    TransparencySlider(const sf::Texture* texture, const sf::Font& font);

    // Places track and knob at (trackX, trackY) and the cell strip at (hitX, hitY).
    void SetPosition(float trackX, float trackY, int hitX, int hitY);
    // Cell of the last left press or first-finger touch on the strip; -1 when it missed.
    int GetPickedCell() const;
    // Level 1 puts the knob at the left end, each 0.25 less moves it 45 px right.
    void SetValue(float v);

    bool HandleEvent(const sf::Event& event, int mouseX, int mouseY);
    // Track quad, then knob quad.
    void RebuildGeometry();

    // Cells are 45 px wide; the strip's fifth cell is cut short at 22 px.
    static constexpr int CellWidth = 45;

    sf::VertexArray quads{sf::Quads};
    sf::RenderStates renderStates;
    sf::FloatRect trackRect{0.0f, 0.0f, 256.0f, 64.0f};
    int trackTextureX = 0;
    int trackTextureY = 64;
    sf::FloatRect knobRect{0.0f, 0.0f, 64.0f, 64.0f};
    int knobTextureX = 0;
    int knobTextureY = 0;
    float knobOffset = 0.0f;
    int pickedCell = 0;
    sf::IntRect hitRect{0, 0, 202, 22};

private:
    bool PickAt(int px, int py);
};
