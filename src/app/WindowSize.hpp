#pragma once

#include <SFML/System/Vector2.hpp>

// A window size in whole pixels.
struct PixelSize
{
    unsigned width = 0;
    unsigned height = 0;
};

// The size as positions are reckoned, in signed pixels; every side fits (see MaxWindowSide).
inline sf::Vector2i SizeOf(PixelSize size)
{
    return {static_cast<int>(size.width), static_cast<int>(size.height)};
}

// The largest window side we ever ask for: X11 keeps window sizes and positions in 16 bits.
inline constexpr unsigned MaxWindowSide = 32767;

// One side of a window, truncated toward zero and kept from 1 pixel (X11 ends the program on a
// side of 0) to four times the desktop's side. A desktop side of 0 or less only leaves the
// absolute cap of MaxWindowSide. Not-a-number gives 1.
unsigned ClampWindowSide(double side, int desktopSide);

// Both sides of a window size by ClampWindowSide; for a resize of the main window too.
PixelSize ClampWindowSize(double width, double height, int desktopWidth, int desktopHeight);

// A scaled window's size: each base side times the scale factor in single precision, truncated,
// then clamped as above. A factor of 0 or below gives 1 x 1.
PixelSize ScaledWindowSize(int baseWidth, int baseHeight, float scale, int desktopWidth, int desktopHeight);
