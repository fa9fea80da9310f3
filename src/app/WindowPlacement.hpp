#pragma once

#include <SFML/System/Vector2.hpp>

#include <optional>
#include <string>

// The smallest and largest window scale factor: a scale input of "9999" must not open a window
// forty thousand pixels wide.
inline constexpr float MinWindowScale = 0.25f;
inline constexpr float MaxWindowScale = 4.0f;

// A scale factor kept within MinWindowScale .. MaxWindowScale; not-a-number gives 1.
float ClampWindowScale(float scale);

// Where a sub-window opens next to the main window: 14 pixels right of its right edge, top aligned.
sf::Vector2i BesideMainWindow(sf::Vector2i mainPosition, int mainWidth);

// A remembered position counts only when it is not (0, 0).
bool HasRememberedPosition(sf::Vector2i position);

// The notice window's place when it has none remembered: near the desktop's bottom-right corner.
sf::Vector2i DefaultNoticePosition(int desktopRight, int desktopBottom);

// How much of a window's top must lie on the desktop for the window to count as placed there:
// enough of the title bar, or of a border-less window's top, to see it and drag it. The strip
// may begin up to UsableStripSlack rows below the window's top edge, so a window pushed a little
// above the desktop's top, whose title bar still partly shows, keeps its place.
inline constexpr int UsableStripWidth = 64;
inline constexpr int UsableStripHeight = 32;
inline constexpr int UsableStripSlack = UsableStripHeight / 2;

// Whether a window of `size` with its top-left corner at `position` keeps a usable strip of its
// top on the desktop (0, 0) to (desktopRight, desktopBottom): UsableStripHeight rows (all rows of
// a lower window) among its top UsableStripHeight + UsableStripSlack rows, UsableStripWidth
// pixels across (all of a narrower window). A stored position that fails this (saved on another
// monitor layout, or damaged) is not used.
bool KeepsUsableStrip(sf::Vector2i position, sf::Vector2i size, int desktopRight, int desktopBottom);

// The visible-crits window's title: the character's display name, when there is one, and
// " - Visible Crits".
std::string VisibleCritsTitle(const std::optional<std::string>& displayName);
