/*
 * Clamps requested window sides to whole pixels: ScaledWindowSize scales the base sides in float
 * and passes them to ClampWindowSize, which clamps width and height independently through
 * ClampWindowSide.
 */
#include "app/WindowSize.hpp"

#include <algorithm>
#include <cmath>

unsigned ClampWindowSide(double side, int desktopSide)
{
    double upper = MaxWindowSide;
    if (desktopSide > 0)
        upper = std::min(upper, 4.0 * desktopSide);
    // NaN fails every comparison, so it is tested as "not at least 1".
    if (!(side >= 1.0))
        return 1;
    const double whole = std::trunc(side);
    // Example: a 1920-pixel desktop caps a side at 7680, so a side of 9000.7 truncates to 9000 and
    // returns 7680.
    if (whole > upper)
        return static_cast<unsigned>(upper);
    return static_cast<unsigned>(whole);
}

PixelSize ClampWindowSize(double width, double height, int desktopWidth, int desktopHeight)
{
    return {ClampWindowSide(width, desktopWidth), ClampWindowSide(height, desktopHeight)};
}

PixelSize ScaledWindowSize(int baseWidth, int baseHeight, float scale, int desktopWidth, int desktopHeight)
{
    const float width = static_cast<float>(baseWidth) * scale;
    const float height = static_cast<float>(baseHeight) * scale;
    return ClampWindowSize(width, height, desktopWidth, desktopHeight);
}
