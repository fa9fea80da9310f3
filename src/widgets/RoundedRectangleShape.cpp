#include "widgets/RoundedRectangleShape.hpp"

#include <cmath>

namespace sf {

RoundedRectangleShape::RoundedRectangleShape()
    : size(0.0f, 0.0f), cornerRadius(0.0f), cornerPointCount(0)
{
    update();
}

void RoundedRectangleShape::setSize(const Vector2f& newSize)
{
    size = newSize;
    update();
}

void RoundedRectangleShape::setCornerRadius(float radius)
{
    cornerRadius = radius;
    update();
}

void RoundedRectangleShape::setCornerPointCount(unsigned int count)
{
    cornerPointCount = count;
    update();
}

std::size_t RoundedRectangleShape::getPointCount() const
{
    return static_cast<std::size_t>(cornerPointCount) * 4;
}

Vector2f RoundedRectangleShape::getPoint(std::size_t index) const
{
    const std::size_t n = cornerPointCount;
    if (index >= n * 4)
        return Vector2f(0.0f, 0.0f);

    // One point per corner would divide by zero; it collapses the arc onto its start instead.
    const float delta = n > 1 ? 90.0f / static_cast<float>(n - 1) : 0.0f;
    const std::size_t corner = index / n;
    const float r = cornerRadius;
    Vector2f centre;
    switch (corner) {
    case 0: centre = Vector2f(size.x - r, r); break;
    case 1: centre = Vector2f(r, r); break;
    case 2: centre = Vector2f(r, size.y - r); break;
    default: centre = Vector2f(size.x - r, size.y - r); break;
    }
    // Subtracting the corner number (not corner * n) makes each arc start at the angle
    // where the previous one ended, so the outline closes without a gap.
    const float angle = static_cast<float>(index - corner) * delta * 3.1415927f / 180.0f;
    const float c = static_cast<float>(std::cos(static_cast<double>(angle)));
    const float s = static_cast<float>(std::sin(static_cast<double>(angle)));
    return Vector2f(c * r + centre.x, centre.y - s * r);
}

} // namespace sf
