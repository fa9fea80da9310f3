/*
 * Implements a small software rasteriser in which a shape is an inside-test over float pixel
 * coordinates and a paint returns a colour for a point. Fill checks each pixel against a 4 × 4
 * grid of sub-pixel samples and passes the covered fraction to Blend, which composites with
 * straight alpha using the source-over rule. Draw and DrawOutlined composite whole canvases by
 * blending every layer pixel, and ToImage rounds the float channels to bytes only at the end.
 * Shape builders capture their inputs by value, so a combined shape stays valid after the shapes
 * used to build it are gone.
 */
#include "Canvas.hpp"

#include <algorithm>
#include <cmath>

namespace art {

namespace {

// Four samples per axis give 16 per pixel, so coverage moves in steps of 1/16.
constexpr int kSamples = 4; // per axis

float Clamp255(float v) { return std::clamp(v, 0.0f, 255.0f); }

// Maps any angle into [0, 2π); fmod keeps the sign of its input, so -π/2 first becomes -π/2 and is
// then lifted to 3π/2.
float NormaliseAngle(float a)
{
    constexpr float twoPi = 6.28318530718f;
    a = std::fmod(a, twoPi);
    return a < 0 ? a + twoPi : a;
}

} // namespace

Rgba WithAlpha(Rgba c, float a)
{
    c.a = a;
    return c;
}

// Interpolates each channel, alpha included: t 0 gives a and t 1 gives b. t is not clamped here,
// so the paints clamp it before calling.
Rgba Mix(Rgba a, Rgba b, float t)
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Every pixel starts as a zero Rgba, which is transparent black.
Canvas::Canvas(int width, int height)
    : width(width), height(height), pixels(static_cast<size_t>(width) * height)
{
}

void Canvas::Blend(int x, int y, Rgba c, float coverage)
{
    // Writes outside the canvas are dropped, so layers may be placed partly off the sheet.
    if (x < 0 || y < 0 || x >= width || y >= height)
        return;
    Rgba& d = At(x, y);
    // Effective source alpha in 0..1: a colour with alpha 255 at 8 of 16 hits gives 0.5.
    const float sa = std::clamp(c.a / 255.0f * coverage, 0.0f, 1.0f);
    // Returning here leaves the pixel unchanged and guarantees oa > 0 for the division below.
    if (sa <= 0)
        return;
    const float da = d.a / 255.0f;
    // Source-over with straight alpha: each channel is weighted by its alpha, and the result is
    // divided by oa to undo that weighting. At sa 0.5 over an opaque pixel, oa is 1 and each
    // channel is half source, half destination; over an empty pixel, oa equals sa and the source
    // colour passes through unchanged.
    const float oa = sa + da * (1 - sa);
    auto channel = [&](float s, float dc) { return (s * sa + dc * da * (1 - sa)) / oa; };
    d = {Clamp255(channel(c.r, d.r)), Clamp255(channel(c.g, d.g)), Clamp255(channel(c.b, d.b)),
         Clamp255(oa * 255)};
}

void Canvas::Fill(const Box& bounds, const Shape& shape, const Paint& paint)
{
    // Bounds are widened to whole pixels and clipped to the canvas: x from 2.3 to 5.2 scans pixels
    // 2, 3 and 4.
    const int x0 = std::max(0, static_cast<int>(std::floor(bounds.x0)));
    const int y0 = std::max(0, static_cast<int>(std::floor(bounds.y0)));
    const int x1 = std::min(width, static_cast<int>(std::ceil(bounds.x1)));
    const int y1 = std::min(height, static_cast<int>(std::ceil(bounds.y1)));
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
        {
            // Samples sit at offsets 0.125, 0.375, 0.625 and 0.875 within the pixel on each axis.
            int hits = 0;
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx)
                    if (shape(x + (sx + 0.5f) / kSamples, y + (sy + 0.5f) / kSamples))
                        ++hits;
            // The paint is read once at the pixel centre, while coverage comes from the samples:
            // 12 hits blend at 0.75.
            if (hits > 0)
                Blend(x, y, paint(x + 0.5f, y + 0.5f), static_cast<float>(hits) / (kSamples * kSamples));
        }
}

void Canvas::Fill(const Box& bounds, const Shape& shape, Rgba c)
{
    // A flat colour is wrapped as a paint that ignores its position.
    Fill(bounds, shape, [c](float, float) { return c; });
}

void Canvas::Fill(const Shape& shape, const Paint& paint)
{
    Fill({0, 0, static_cast<float>(width), static_cast<float>(height)}, shape, paint);
}

void Canvas::Fill(const Shape& shape, Rgba c)
{
    Fill({0, 0, static_cast<float>(width), static_cast<float>(height)}, shape, c);
}

void Canvas::Draw(const Canvas& layer, int x, int y)
{
    // Layer pixels are blended at full coverage because their own alpha already carries the
    // anti-aliased edges.
    for (int ly = 0; ly < layer.height; ++ly)
        for (int lx = 0; lx < layer.width; ++lx)
            Blend(x + lx, y + ly, layer.At(lx, ly));
}

void Canvas::DrawOutlined(const Canvas& layer, int x, int y, Rgba outline, int thickness)
{
    // Grow the layer's coverage by a rounded kernel; diagonal neighbours weigh less so the
    // outline's corners stay soft.
    Canvas halo(layer.width, layer.height);
    // Each halo pixel takes the strongest neighbour alpha times a distance weight of thickness +
    // 0.5 - d. At thickness 1, the pixel itself weighs 1, straight neighbours 0.5 and diagonal
    // ones about 0.09. The halo is the layer's size, so no outline reaches beyond the layer's
    // rectangle.
    for (int ly = 0; ly < layer.height; ++ly)
        for (int lx = 0; lx < layer.width; ++lx)
        {
            float cover = 0;
            for (int dy = -thickness; dy <= thickness; ++dy)
                for (int dx = -thickness; dx <= thickness; ++dx)
                {
                    const int sx = lx + dx;
                    const int sy = ly + dy;
                    if (sx < 0 || sy < 0 || sx >= layer.width || sy >= layer.height)
                        continue;
                    const float d = std::sqrt(static_cast<float>(dx * dx + dy * dy));
                    const float weight = std::clamp(thickness + 0.5f - d, 0.0f, 1.0f);
                    cover = std::max(cover, layer.At(sx, sy).a / 255.0f * weight);
                }
            if (cover > 0)
                halo.At(lx, ly) = WithAlpha(outline, outline.a * cover);
        }
    // The halo goes down first so the layer covers it, and the outline shows only around the
    // layer's edges.
    Draw(halo, x, y);
    Draw(layer, x, y);
}

sf::Image Canvas::ToImage() const
{
    sf::Image image;
    image.create(static_cast<unsigned>(width), static_cast<unsigned>(height), sf::Color::Transparent);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const Rgba& p = At(x, y);
            // Rounds to the nearest byte after clamping, so 127.6 becomes 128.
            auto byte = [](float v) { return static_cast<sf::Uint8>(std::lround(Clamp255(v))); };
            const sf::Uint8 a = byte(p.a);
            // Fully transparent pixels are stored as transparent black so blank areas compare equal.
            image.setPixel(static_cast<unsigned>(x), static_cast<unsigned>(y),
                           a == 0 ? sf::Color::Transparent : sf::Color(byte(p.r), byte(p.g), byte(p.b), a));
        }
    return image;
}

Shape Circle(float cx, float cy, float r)
{
    return [=](float x, float y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; };
}

Shape Ellipse(float cx, float cy, float rx, float ry)
{
    return [=](float x, float y) {
        const float u = (x - cx) / rx;
        const float v = (y - cy) / ry;
        return u * u + v * v <= 1;
    };
}

Shape Ring(float cx, float cy, float inner, float outer)
{
    return [=](float x, float y) {
        const float d2 = (x - cx) * (x - cx) + (y - cy) * (y - cy);
        return d2 <= outer * outer && d2 >= inner * inner;
    };
}

Shape Rect(float x0, float y0, float x1, float y1)
{
    // Half-open on both axes, matching the rule that pixel x covers [x, x + 1).
    return [=](float x, float y) { return x >= x0 && x < x1 && y >= y0 && y < y1; };
}

Shape RoundRect(float x0, float y0, float x1, float y1, float radius)
{
    return [=](float x, float y) {
        if (x < x0 || x >= x1 || y < y0 || y >= y1)
            return false;
        // Clamping the point into the rectangle shrunk by radius finds the nearest core point.
        // Along the straight edges that point is the sample itself at distance 0, so only the
        // corners are rounded.
        const float cx = std::clamp(x, x0 + radius, x1 - radius);
        const float cy = std::clamp(y, y0 + radius, y1 - radius);
        return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius;
    };
}

Shape Capsule(float ax, float ay, float bx, float by, float radius)
{
    return [=](float x, float y) {
        const float vx = bx - ax;
        const float vy = by - ay;
        const float len2 = vx * vx + vy * vy;
        // t projects the point onto segment a–b and is clamped to its ends. A zero-length segment
        // gives t 0, which makes the shape a circle around a.
        float t = len2 > 0 ? ((x - ax) * vx + (y - ay) * vy) / len2 : 0;
        t = std::clamp(t, 0.0f, 1.0f);
        const float dx = x - (ax + t * vx);
        const float dy = y - (ay + t * vy);
        return dx * dx + dy * dy <= radius * radius;
    };
}

Shape Polygon(std::vector<std::pair<float, float>> points)
{
    return [points = std::move(points)](float x, float y) {
        bool inside = false;
        // Even-odd ray cast toward +x, in which j trails i so the closing edge from the last point
        // to the first is also tested. The straddle test guarantees yi ≠ yj before the division.
        // An empty list never enters the loop and covers nothing.
        for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++)
        {
            const auto [xi, yi] = points[i];
            const auto [xj, yj] = points[j];
            if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi)
                inside = !inside;
        }
        return inside;
    };
}

Shape Arc(float cx, float cy, float inner, float outer, float from, float to)
{
    // A point counts when its angle, measured onward from start, is at most span. With from π and
    // to 2π, a point straight above the centre has atan2 -π/2, which minus π normalises to π/2 ≤
    // π, so the arc is the upper half.
    const float start = NormaliseAngle(from);
    const float span = NormaliseAngle(to - from);
    return [=](float x, float y) {
        const float d2 = (x - cx) * (x - cx) + (y - cy) * (y - cy);
        if (d2 > outer * outer || d2 < inner * inner)
            return false;
        return NormaliseAngle(std::atan2(y - cy, x - cx) - start) <= span;
    };
}

Shape Turned(Shape local, float ox, float oy, float angle)
{
    // Applies the inverse rotation: a point at distance d along angle from (ox, oy) maps to local
    // (d, 0).
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    return [=](float x, float y) {
        const float dx = x - ox;
        const float dy = y - oy;
        return local(dx * c + dy * s, -dx * s + dy * c);
    };
}

// The first part that contains the point ends the search; an empty list contains nothing.
Shape Union(std::vector<Shape> parts)
{
    return [parts = std::move(parts)](float x, float y) {
        for (const auto& p : parts)
            if (p(x, y))
                return true;
        return false;
    };
}

Shape Minus(Shape a, Shape b)
{
    return [=](float x, float y) { return a(x, y) && !b(x, y); };
}

Shape Intersect(Shape a, Shape b)
{
    return [=](float x, float y) { return a(x, y) && b(x, y); };
}

Paint Vertical(Rgba top, Rgba bottom, float y0, float y1)
{
    // t is clamped, so points above y0 get top and points below y1 get bottom.
    return [=](float, float y) { return Mix(top, bottom, std::clamp((y - y0) / (y1 - y0), 0.0f, 1.0f)); };
}

Paint Radial(Rgba centre, Rgba edge, float cx, float cy, float r)
{
    return [=](float x, float y) {
        // Colour changes linearly with distance and stays at edge beyond r.
        const float d = std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy));
        return Mix(centre, edge, std::clamp(d / r, 0.0f, 1.0f));
    };
}

} // namespace art
