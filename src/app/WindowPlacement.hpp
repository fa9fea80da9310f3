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

// The visible-crits window's title: the character's display name, when there is one, and
// " - Visible Crits".
std::string VisibleCritsTitle(const std::optional<std::string>& displayName);
