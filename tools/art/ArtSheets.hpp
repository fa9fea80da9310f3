#pragma once

// The generated pictures, each a pure function of nothing: the same bytes on every build.

#include <SFML/Graphics/Image.hpp>

namespace art {

// Gui.png: every cell of the table in GuiCells.hpp, transparent elsewhere.
sf::Image MakeGuiSheet();
// Skills.png: the 25 tile pictures, cell 10 left blank.
sf::Image MakeSkillsSheet();
// back02.png: a dark, opaque tile that repeats without seams.
sf::Image MakeBackgroundTile();
// ColorWheel.png: hue around the centre, lightness from white in the middle to dark at the
// rim, greys in the corners; every pixel opaque since any of them can be picked.
sf::Image MakeColorWheel();
// icon.png: the window icon.
sf::Image MakeWindowIcon();

} // namespace art
