#pragma once

#include <SFML/System/Vector2.hpp>

#include <vector>

// Positions of the shown icon tiles in the main window. Hidden tiles leave no gap: the shown
// ones close up and every row is centred on its own count. The arithmetic is single-precision
// with truncation toward zero, so the pixel positions match the drawing to the pixel.

// Skill tiles: two rows of up to eight. renderWidth is the main window's current width.
std::vector<sf::Vector2i> LayoutSkillTiles(int shownCount, float iconScale, int renderWidth, bool hideStats);

// Stat tiles: one row. mainWidth is the main window's stored width.
std::vector<sf::Vector2i> LayoutStatTiles(int shownCount, float iconScale, int mainWidth);
