#pragma once

#include "app/MainLayout.hpp"

#include <SFML/Graphics/Rect.hpp>

#include <string>
#include <vector>

// The controls the main window's character page shows, with their areas, for one state of the
// window: the places come from the same rules the application object applies (MainPlacement,
// TileLayout), so the whole layout can be checked without a window.

// What decides which controls are shown and where.
struct MainWindowView
{
    int width = DefaultMainWidth;
    int height = DefaultMainHeight;
    bool seeThrough = false;     // below full opacity: the borderless layout with its Exit button
    bool resized = false;        // laid out again at a new size, not only by the constructor
    int clientCount = 0;         // one tab each
    bool characterShown = false; // the selected character is complete: tabs, bars, tiles and icons show
    float iconScale = 1.0f;
    int shownStatTiles = StatTileTotal;
    int shownSkillTiles = SkillTileTotal;
    bool hideStats = false;  // the option "Hide stats"
    bool hideSkills = false; // the option "Hide skills"
};

struct ShownControl
{
    std::string name;
    sf::IntRect area;
};

// Every control the character page shows for `view`, in drawing order: the tiles, tabs, buttons,
// toggles and icons, and the three bars, which take no click but must not be covered either.
std::vector<ShownControl> MainWindowControls(const MainWindowView& view);
