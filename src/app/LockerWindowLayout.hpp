#pragma once

#include <SFML/System/Vector2.hpp>

#include <string>

// Where the locker windows put their shared buttons, texts and item grids, and the small rules
// of their drawing, as plain values.

// The locker window puts the buttons above its grid; the separate window at its own top left.
sf::Vector2i LockerUpdateButtonAt(sf::Vector2i gridOrigin);
sf::Vector2i LockerClearButtonAt(sf::Vector2i gridOrigin);
inline const sf::Vector2i SeparateUpdateButtonAt(6, 18);
inline const sf::Vector2i SeparateClearButtonAt(75, 18);

inline const sf::Vector2i SeparateGridOrigin(0, 43);
inline const sf::Vector2f LockerInfoAt(450.0f, 380.0f);
inline const sf::Vector2f SeparateInfoAt(3.0f, 380.0f);

inline constexpr int LockerGridColumns = 4;
inline constexpr int LockerGridPitch = 66;
// The hover area: 4 columns of 66 px and 5 rows of 66 px plus the frame's last 2 px.
inline constexpr int LockerGridHoverWidth = 264;
inline constexpr int LockerGridHoverHeight = 332;

// The pointer in a window's drawing coordinates, as whole pixels: floored, and held within
// PointerLimit of the origin, far past any window yet small enough for sums on it. A closed
// window maps the pointer through an empty view to infinities or to no number at all (NaN),
// which become far outside.
inline constexpr int PointerLimit = 1 << 20;
sf::Vector2i PointerPixel(sf::Vector2f at);

// The slot under the pointer in a grid at origin, or -1 outside the grid (the frame's last
// 2 px below the rows mark nothing; nor does a slot past slotCount).
int GridSlotAt(sf::Vector2i origin, sf::Vector2i mouse, int slotCount);

// The top-left corner of slot i's cell.
sf::Vector2i GridCellAt(sf::Vector2i origin, int slot);

// "Access Locations:" and one line per comma-separated place, each without its leading blank.
std::string AccessLocationsText(const std::string& accessText);

// A cell's text: "Empty" for the empty code, else the code in signed decimal.
struct CellTextLook
{
    std::string text;
    float outlineThickness = 0.0f;
    unsigned char alpha = 0;
};
CellTextLook CellText(short code, bool highlighted);

// The cell text's x: centred on the cell's middle, 3 px right of it, truncated.
float CellTextX(int cellX, float textWidth);
