#pragma once

#include <SFML/Graphics/RenderStates.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/Text.hpp>
#include <SFML/Graphics/VertexArray.hpp>
#include <SFML/System/Vector2.hpp>
#include <SFML/Window/Event.hpp>

#include <cstdint>
#include <string>

// A picture tile of the character panel: one icon from the skills atlas, a title under it,
// a value in its top left corner and a green flash that fades over 256 steps. The owner
// sets the texts' font and style and the atlas in `renderStates`, and draws, for a shown
// tile: `flashFrame`, `iconQuad` with `renderStates`, `titleText`, then `valueText` when
// `valueShown`.
class IconTile
{
public:
    explicit IconTile(int iconIndex);

    // Stores the title and centres it under the icon.
    void SetTitle(std::string newTitle);
    // Stores the value and places it in the icon's top left corner.
    void SetValue(std::string newValue);
    // Picks the atlas cell of icon 0 to 24; other indices are ignored.
    void SetIconIndex(int index);
    // Moves the icon and the hit rectangle; sizes stay.
    void SetPosition(int newX, int newY);
    // Scales the drawn icon, the hit rectangle and the texts; the atlas cell keeps its size.
    void SetScale(float s);
    // Starts a flash, or starts a running one again.
    void StartFlash();
    void SetShown(bool isShown);
    bool IsShown() const;
    void SetNumber(std::int16_t n);
    std::int16_t GetNumber() const;

    // A right press on a shown tile hides it.
    bool HandleEvent(const sf::Event& event, const sf::Vector2i& mouse);
    // One step of the flash, then the value text is emptied until the panel sets it again.
    void Update();
    // Rebuilds the icon quad and, while flashing, the flash frame.
    void RebuildGeometry();

    // An atlas cell's size in pixels, whatever the tile's scale.
    static constexpr int CellWidth = 66;
    static constexpr int CellHeight = 79;

    int x = 0;
    int y = 0;
    std::string title;
    sf::Text titleText;
    std::string value;
    sf::Text valueText;
    int iconWidth = 50;
    int iconHeight = 60;
    sf::IntRect hitRect{0, 0, 50, 60};
    int cellX = 0;
    int cellY = 0;
    bool valueShown = false;
    bool flashing = false;
    int flashCounter = 0;
    int baseCharacterSize = 16;
    float scale = 1.0f;
    bool shown = true;
    sf::VertexArray iconQuad{sf::Quads};
    sf::VertexArray flashFrame{sf::Quads};
    sf::RenderStates renderStates;
    std::int16_t number = 0;
};
