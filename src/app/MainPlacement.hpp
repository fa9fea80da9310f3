#pragma once

#include <SFML/Graphics/Rect.hpp>
#include <SFML/System/Vector2.hpp>

// Where the main window's controls go for its size W x H and its transparency. Every control
// stays whole inside the window and clear of the others, and the icons keep right of the panel's
// centred lines and above the stat tiles' row (y 132).
//
// Below full opacity the window has no frame: an Exit button takes its top right corner and the
// three bars move down below it. The column under the bars then holds one row of toggles
// (locker, sack, pouch, belt), so the visible-crits toggle stands left of it under the options
// icon and the hand slots take the free strip above the bars, left of the Exit button.

// The sprites and bars that ApplyMainLayout moves whenever the transparency or the size changes.
struct MainIconPlaces
{
    sf::Vector2i sackToggle;
    sf::Vector2i pouchToggle;
    sf::Vector2i beltToggle;
    sf::Vector2i handSlotSprite;
    sf::Vector2i critsToggle;
    sf::Vector2i lockerToggle;
    // Shown while a tile is hidden: at the bottom, left of the Save button, where no tile row
    // can reach them (a row of eight tiles leaves too little room at either end at scale 1).
    sf::Vector2i restoreStatsIcon;
    sf::Vector2i restoreSkillsIcon;
    sf::Vector2i hitPointBar; // energy and experience follow BarPitch and 2 x BarPitch lower
};
inline constexpr int BarPitch = 25;

MainIconPlaces MainIconLayout(int mainWidth, int mainHeight, bool seeThrough);

// The options icon, placed by every update step. On the options page and without clients it
// keeps the top right corner, below the Exit button while that is shown; with clients it stands
// left of the bars.
sf::Vector2i OptionsIconPlace(int mainWidth, bool optionsOpen, bool hasClients, bool exitShown);

// Placed by every update step while clients exist.
sf::Vector2i NoticesTogglePlace(int mainWidth);
sf::Vector2i ResetButtonPlaceWithClients(int mainWidth, int mainHeight);
sf::Vector2i SaveButtonPlaceWithClients(int mainWidth, int mainHeight);

// Placed when the window is re-created at a new size (the constructor's places are the same
// for the default size, but for the tab bar, which starts at (6, 388)).
sf::Vector2i ExitButtonPlace(int mainWidth);
sf::Vector2i OnTopTogglePlace(int mainHeight);
sf::Vector2i CharacterTabsPlace(int mainHeight);
sf::Vector2i ResetButtonPlaceOnResize(int mainWidth, int mainHeight);
sf::Vector2i SaveButtonPlaceOnResize(int mainWidth, int mainHeight);

// The part of a W x H main window, in its own coordinates, that holds its icons, bars, Reset,
// Save and Exit buttons: from the leftmost of their places in either look, with or without
// clients, to the right edge, the window's full height. A window opened beside the main window
// must leave it clear.
sf::IntRect MainIconArea(int mainWidth, int mainHeight);
