#include "ArtSheets.hpp"

#include "GuiCells.hpp"
#include "Palette.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace art {

namespace {

constexpr float kPi = 3.14159265f;

// A fixed hash so the tile is the same on every build.
float Hash(int x, int y, int seed)
{
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u +
                      static_cast<std::uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return static_cast<float>(h & 0xffffff) / static_cast<float>(0xffffff);
}

// Value noise on a lattice of `cells` per side that wraps around, so the tile has no seams.
float PeriodicNoise(float u, float v, int cells, int seed)
{
    const float x = u * cells;
    const float y = v * cells;
    const int x0 = static_cast<int>(std::floor(x));
    const int y0 = static_cast<int>(std::floor(y));
    const float fx = x - x0;
    const float fy = y - y0;
    auto smooth = [](float t) { return t * t * (3 - 2 * t); };
    auto at = [&](int i, int j) { return Hash(((i % cells) + cells) % cells, ((j % cells) + cells) % cells, seed); };
    const float a = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * smooth(fx);
    const float b = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * smooth(fx);
    return a + (b - a) * smooth(fy);
}

Rgba HueLightness(float hue, float lightness)
{
    // HSL with full saturation; hue in turns.
    auto channel = [&](float offset) {
        float h = hue + offset;
        h -= std::floor(h);
        const float k = std::fabs(h * 6 - 3) - 1; // 1 at the pure hue's side, -1 at its opposite
        const float pure = std::clamp(k, 0.0f, 1.0f);
        return lightness < 0.5f ? pure * 2 * lightness : pure + (1 - pure) * (2 * lightness - 1);
    };
    return Color(255 * channel(0), 255 * channel(2.0f / 3), 255 * channel(1.0f / 3));
}

} // namespace

sf::Image MakeBackgroundTile()
{
    const int n = kBackgroundTileSize;
    Canvas tile(n, n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
        {
            const float u = (x + 0.5f) / n;
            const float v = (y + 0.5f) / n;
            const float coarse = PeriodicNoise(u, v, 4, 1) * 0.5f + PeriodicNoise(u, v, 8, 2) * 0.3f +
                                 PeriodicNoise(u, v, 32, 3) * 0.14f + PeriodicNoise(u, v, 128, 4) * 0.06f;
            // A faint diagonal weave; its period divides the tile so it wraps too.
            const float weave = std::sin((x + y) * 2 * kPi / 16) * std::sin((x - y) * 2 * kPi / 16);
            const float t = coarse - 0.5f;
            tile.At(x, y) = Color(30 + 22 * t + 2.5f * weave, 34 + 22 * t + 2.5f * weave, 46 + 26 * t + 3 * weave);
        }
    return tile.ToImage();
}

sf::Image MakeColorWheel()
{
    const int n = kColorWheelSize;
    const float centre = n / 2.0f;
    const float radius = n / 2.0f - 2;
    Canvas wheel(n, n);
    constexpr int kSub = 4;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
        {
            Rgba sum{};
            for (int sy = 0; sy < kSub; ++sy)
                for (int sx = 0; sx < kSub; ++sx)
                {
                    const float px = x + (sx + 0.5f) / kSub;
                    const float py = y + (sy + 0.5f) / kSub;
                    const float d = std::hypot(px - centre, py - centre);
                    Rgba c;
                    if (d <= radius)
                    {
                        const float hue = std::atan2(centre - py, px - centre) / (2 * kPi);
                        c = HueLightness(hue, 1.0f - 0.8f * d / radius);
                    }
                    else
                    {
                        // Greys from white at the top to black at the bottom.
                        const float g = 255 * (1 - py / n);
                        c = Color(g, g, g);
                    }
                    sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b, 0};
                }
            const float k = 1.0f / (kSub * kSub);
            wheel.At(x, y) = Color(sum.r * k, sum.g * k, sum.b * k);
        }
    return wheel.ToImage();
}

sf::Image MakeWindowIcon()
{
    const float n = kIconSize;
    Canvas icon(kIconSize, kIconSize);
    icon.Fill(RoundRect(1, 1, n - 1, n - 1, 12), Color(150, 170, 210));
    icon.Fill(RoundRect(3, 3, n - 3, n - 3, 10), Vertical(Color(50, 70, 120), Color(16, 22, 44), 0, n));
    Canvas mark(kIconSize, kIconSize);
    // A bold Q: a ring with its tail cutting across the lower right.
    mark.Fill(Union({Ring(31, 30, 10, 17), Capsule(33, 33, 49, 50, 4)}),
              Vertical(Color(255, 236, 150), palette::kGold, 12, 52));
    icon.DrawOutlined(mark, 0, 0, palette::kOutline, 2);
    return icon.ToImage();
}

} // namespace art
