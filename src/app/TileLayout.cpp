/*
 * Computes tile positions row by row. Each row centres on cx, derived from the window width and a
 * pitch of 50 px per unit of scale plus a 6 px gap. Each tile sits left of cx by half the row's
 * count minus its column, in pitches.
 */
#include "app/TileLayout.hpp"

#include <algorithm>

namespace {

// The cast truncates toward zero, so -0.5 gives 0, not -1.
int Trunc(float value) { return static_cast<int>(value); }

} // namespace

std::vector<sf::Vector2i> LayoutSkillTiles(int shownCount, float iconScale, int renderWidth, bool hideStats)
{
    const float s = iconScale;
    const float pitch = s * 50.0f + 6.0f;
    const int firstRow = std::min(8, shownCount);
    // Negative when eight or fewer tiles show; no tile then reaches row 1, so the value is never
    // read.
    const int secondRow = shownCount - 8;
    // With stats shown, the top rises 60 px per unit the scale falls below 1: s = 0.5 gives 216 -
    // 30 = 186.
    const int top = hideStats ? 132 : Trunc(216.0f - (1.0f - s) * 60.0f);
    const int bx = Trunc(static_cast<float>(renderWidth / 2) - pitch);
    const int cx = Trunc(static_cast<float>(bx) + pitch * 0.5f);

    std::vector<sf::Vector2i> positions;
    positions.reserve(std::max(0, shownCount));
    for (int j = 0; j < shownCount; ++j)
    {
        const int row = j / 8;
        const int column = j % 8;
        const int k = row == 0 ? firstRow : secondRow;
        // Example with s = 1 (pitch 56), width 502 and 8 tiles: bx = 251 - 56 = 195, cx = 223;
        // column 0 gives Trunc(223 - 224) + 30 = 29.
        const int x = Trunc(static_cast<float>(cx) - (static_cast<float>(k) * 0.5f - static_cast<float>(column)) * pitch) + 30;
        const int y = top + Trunc(s * 84.0f * static_cast<float>(row));
        positions.push_back({x, y});
    }
    return positions;
}

std::vector<sf::Vector2i> LayoutStatTiles(int shownCount, float iconScale, int mainWidth)
{
    const float s = iconScale;
    const float pitch = s * 50.0f + 6.0f;
    // Half a pitch left, then half a pitch right again, so cx is mainWidth / 2 up to truncation:
    // width 502, s = 1 gives bx 223, cx 251.
    const int bx = Trunc(static_cast<float>(mainWidth / 2) - pitch * 0.5f);
    const int cx = Trunc(static_cast<float>(bx) + pitch * 0.5f);

    std::vector<sf::Vector2i> positions;
    positions.reserve(std::max(0, shownCount));
    for (int j = 0; j < shownCount; ++j)
    {
        const int x = Trunc(static_cast<float>(cx) - (static_cast<float>(shownCount) * 0.5f - static_cast<float>(j)) * pitch) + 2;
        const int y = 132 + Trunc(s * 84.0f * static_cast<float>(j / 9));
        positions.push_back({x, y});
    }
    return positions;
}
