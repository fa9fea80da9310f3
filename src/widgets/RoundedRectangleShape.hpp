#pragma once

#include <SFML/Graphics/Shape.hpp>

#include <cstddef>

namespace sf {

// A rectangle whose four corners are quarter circles; the body of buttons, toggles and
// text inputs. Points are recomputed only when a setter is called.
class RoundedRectangleShape : public Shape
{
public:
    RoundedRectangleShape();
    ~RoundedRectangleShape() override = default;

    // Width and height before the outline.
    void setSize(const Vector2f& size);
    const Vector2f& getSize() const { return size; }

    void setCornerRadius(float radius);
    float getCornerRadius() const { return cornerRadius; }

    // Points on each corner's arc; at least 2 for a proper arc.
    void setCornerPointCount(unsigned int count);

    // Four corners' worth of points.
    std::size_t getPointCount() const override;

    // Points run counter-clockwise on screen from the right end of the top-right arc;
    // an index past the last point gives (0, 0).
    Vector2f getPoint(std::size_t index) const override;

private:
    Vector2f size;
    float cornerRadius;
    unsigned int cornerPointCount;
};

} // namespace sf
