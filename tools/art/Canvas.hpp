#pragma once

// A tiny software rasteriser for the art generator: it runs at build time without a display,
// so nothing here may touch OpenGL (no sf::RenderTexture, no sf::Text). Shapes are inside
// tests; filling samples each pixel 4 x 4 times, which gives smooth edges at icon sizes.

#include <SFML/Graphics/Image.hpp>

#include <functional>
#include <vector>

namespace art {

struct Rgba
{
    float r = 0, g = 0, b = 0, a = 0; // 0..255 each, straight (not premultiplied) alpha
};

constexpr Rgba Color(float r, float g, float b, float a = 255) { return {r, g, b, a}; }
Rgba WithAlpha(Rgba c, float a);
Rgba Mix(Rgba a, Rgba b, float t);

using Shape = std::function<bool(float x, float y)>;
using Paint = std::function<Rgba(float x, float y)>;

struct Box
{
    float x0, y0, x1, y1;
};

class Canvas
{
public:
    Canvas(int width, int height);

    int Width() const { return width; }
    int Height() const { return height; }
    Rgba& At(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
    const Rgba& At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }

    // Composites c over the pixel with the given share of coverage (0..1).
    void Blend(int x, int y, Rgba c, float coverage = 1.0f);
    // Fills the parts of the shape inside the bounds, anti-aliased.
    void Fill(const Box& bounds, const Shape& shape, const Paint& paint);
    void Fill(const Box& bounds, const Shape& shape, Rgba c);
    // The same over the whole canvas.
    void Fill(const Shape& shape, const Paint& paint);
    void Fill(const Shape& shape, Rgba c);
    // Composites another canvas over this one with its top left at (x, y).
    void Draw(const Canvas& layer, int x, int y);
    // Composites a layer after an outline of the given colour around everything it covers,
    // so a pictogram stays legible on any background.
    void DrawOutlined(const Canvas& layer, int x, int y, Rgba outline, int thickness = 1);

    sf::Image ToImage() const;

private:
    int width;
    int height;
    std::vector<Rgba> pixels;
};

// Shape builders, in pixel coordinates (pixel x covers [x, x + 1)).
Shape Circle(float cx, float cy, float r);
Shape Ellipse(float cx, float cy, float rx, float ry);
Shape Ring(float cx, float cy, float inner, float outer);
Shape Rect(float x0, float y0, float x1, float y1);
Shape RoundRect(float x0, float y0, float x1, float y1, float radius);
Shape Capsule(float ax, float ay, float bx, float by, float radius);
Shape Polygon(std::vector<std::pair<float, float>> points);
// The part of a ring between two angles (radians, clockwise from +x, y pointing down).
Shape Arc(float cx, float cy, float inner, float outer, float from, float to);
// A shape given in a frame turned by angle (radians) about (ox, oy): local x runs along angle.
Shape Turned(Shape local, float ox, float oy, float angle);
Shape Union(std::vector<Shape> parts);
Shape Minus(Shape a, Shape b);
Shape Intersect(Shape a, Shape b);

// Paints.
Paint Vertical(Rgba top, Rgba bottom, float y0, float y1);
Paint Radial(Rgba centre, Rgba edge, float cx, float cy, float r);

} // namespace art
