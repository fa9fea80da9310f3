#pragma once

#include <SFML/Graphics/Rect.hpp>
#include <SFML/System/Vector2.hpp>

#include <optional>
#include <string>
#include <vector>

// The smallest and largest window scale factor: a scale input of "9999" must not open a window
// forty thousand pixels wide.
inline constexpr float MinWindowScale = 0.25f;
inline constexpr float MaxWindowScale = 4.0f;

// A scale factor kept within MinWindowScale .. MaxWindowScale; not-a-number gives 1.
float ClampWindowScale(float scale);

// Where a sub-window opens next to the main window: 14 pixels right of its right edge, top aligned.
sf::Vector2i BesideMainWindow(sf::Vector2i mainPosition, int mainWidth);

// The same on the main window's other side: the window's right edge 14 pixels left of the main
// window's left edge, top aligned.
sf::Vector2i LeftOfMainWindow(sf::Vector2i mainPosition, int windowWidth);

// A remembered position counts only when it is not (0, 0).
bool HasRememberedPosition(sf::Vector2i position);

// The notice window's place when it has none remembered: near the desktop's bottom-right corner.
sf::Vector2i DefaultNoticePosition(int desktopRight, int desktopBottom);

// How much of a window's top must lie on a monitor for the window to count as placed there:
// enough of the title bar, or of a border-less window's top, to see it and drag it. The strip
// may begin up to UsableStripSlack rows below the window's top edge, so a window pushed a little
// above the monitor's top, whose title bar still partly shows, keeps its place.
inline constexpr int UsableStripWidth = 64;
inline constexpr int UsableStripHeight = 32;
inline constexpr int UsableStripSlack = UsableStripHeight / 2;

// Whether a window of `size` with its top-left corner at `position` keeps a usable strip of its
// top on the monitor: UsableStripHeight rows (all rows of a lower window) among its top
// UsableStripHeight + UsableStripSlack rows, UsableStripWidth pixels across (all of a narrower
// window).
bool KeepsUsableStrip(sf::Vector2i position, sf::Vector2i size, const sf::IntRect& monitor);

// Whether the usable strip lies whole on one of the monitors. A stored position that fails this
// (saved on another monitor layout, or damaged) is not used. A strip split between two monitors
// does not count: between monitors of different sizes part of it may lie in a corner of the
// screen that no monitor shows.
bool KeepsUsableStripOnAMonitor(sf::Vector2i position, sf::Vector2i size, const std::vector<sf::IntRect>& monitors);

// The monitor a window of `size` opens on at `position`: the one that holds its top-left corner,
// else the one it overlaps most, else the nearest one. None when there are no monitors.
std::optional<sf::IntRect> MonitorOfWindow(
    sf::Vector2i position, sf::Vector2i size, const std::vector<sf::IntRect>& monitors);

// Where a new window asked for at `position` opens: moved the least distance that brings it
// whole onto the monitor it opens on, so that it stays where asked wherever it fits. A window
// larger than the monitor is put at the monitor's left or top edge, its top-left corner shown.
// Without monitors the position is kept.
sf::Vector2i OnItsMonitor(sf::Vector2i position, sf::Vector2i size, const std::vector<sf::IntRect>& monitors);

// Whether every pixel of a window of `size` at `position` shows on some monitor: whole on one, or
// spread across several without reaching into a corner of the screen that none of them shows.
bool WhollyOnMonitors(sf::Vector2i position, sf::Vector2i size, const std::vector<sf::IntRect>& monitors);

// Where a window opens at a stored position that keeps its usable strip (saved on a larger screen,
// say): there, where all of it shows, even across two monitors; else moved the least that brings
// it whole onto the monitor it opens on (OnItsMonitor), so that none of its controls lies out of
// reach.
sf::Vector2i StoredPlaceOnMonitors(sf::Vector2i position, sf::Vector2i size, const std::vector<sf::IntRect>& monitors);

// Where a window of `size` that opens beside the main window (at `main`, its position and size)
// goes. Over the main window it would take the clicks meant for the main window's icons and Exit
// button, which lie in `mainIcons` (screen coordinates, inside `main`), and it has no frame with
// a close button, so it goes to:
// - the spot right of the main window, where the window fits whole on that spot's monitor;
// - else the spot left of it, where it fits whole there;
// - else one of those spots moved the least onto its monitor: the one that covers less of
//   `mainIcons` (none of it, where one of them does), so that the toggle that opened the window,
//   at their right end, stays clear for the click that closes it; else the one that leaves the
//   main window clear where only the left one does; else the right one.
sf::Vector2i BesideMainOnAMonitor(const sf::IntRect& main, const sf::IntRect& mainIcons, sf::Vector2i size,
    const std::vector<sf::IntRect>& monitors);

// The visible-crits window's title: the character's display name, when there is one, and
// " - Visible Crits".
std::string VisibleCritsTitle(const std::optional<std::string>& displayName);
