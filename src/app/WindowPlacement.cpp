#include "app/WindowPlacement.hpp"

#include <algorithm>
#include <cmath>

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

std::string VisibleCritsTitle(const std::optional<std::string>& displayName)
{
    return displayName.value_or(std::string()) + " - Visible Crits";
}
