#include "app/WindowPlacement.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

float ClampWindowScale(float scale)
{
    if (std::isnan(scale))
        return 1.0f;
    return std::clamp(scale, MinWindowScale, MaxWindowScale);
}

sf::Vector2i BesideMainWindow(sf::Vector2i mainPosition, int mainWidth)
{
    return {mainPosition.x + mainWidth + 14, mainPosition.y};
}

bool HasRememberedPosition(sf::Vector2i position)
{
    return position.x != 0 || position.y != 0;
}

sf::Vector2i DefaultNoticePosition(int desktopRight, int desktopBottom)
{
    return {desktopRight - 300, desktopBottom - 410};
}

bool KeepsUsableStrip(sf::Vector2i position, sf::Vector2i size, int desktopRight, int desktopBottom)
{
    // In 64 bits: a damaged file may hold any 32-bit position.
    const std::int64_t x = position.x;
    const std::int64_t y = position.y;
    const std::int64_t width = std::max(size.x, 1);
    const std::int64_t height = std::max(size.y, 1);
    const std::int64_t band = std::min<std::int64_t>(height, UsableStripHeight + UsableStripSlack);
    const std::int64_t rows = std::min<std::int64_t>(y + band, desktopBottom) - std::max<std::int64_t>(y, 0);
    const std::int64_t columns = std::min<std::int64_t>(x + width, desktopRight) - std::max<std::int64_t>(x, 0);
    return rows >= std::min<std::int64_t>(height, UsableStripHeight) &&
           columns >= std::min<std::int64_t>(width, UsableStripWidth);
}

std::string VisibleCritsTitle(const std::optional<std::string>& displayName)
{
    return displayName.value_or(std::string()) + " - Visible Crits";
}
