#pragma once

#include <SFML/Graphics/Rect.hpp>

#include <vector>

namespace platform {

// The rectangles of the screen's monitors in desktop pixels, as the display reports them now;
// the whole screen as one when it reports none; empty without a display. Windows are placed on
// these: the window library's desktop size is the main monitor's alone, and the screen's
// bounding box holds corners that no monitor shows.
std::vector<sf::IntRect> Monitors();

} // namespace platform
