/*
 * Tests the free helpers in widgets: the half-open hit test in its four-int and sf::IntRect forms,
 * the Darker shade, the two quad appenders, and IsPressInside, which decides whether an event is a
 * press on a rectangle.
 */
#include "widgets/WidgetCommon.hpp"

#include <gtest/gtest.h>

namespace {

// One row gives a rectangle as x, y, width and height, a probed point (px, py), and whether that
// point should count as inside.
struct HitCase
{
    const char* name;
    int x, y, width, height;
    int px, py;
    bool inside;
};

TEST(WidgetCommon, HitTestIsHalfOpenOnEverySide)
{
    // A rectangle at (10, 20) of 30 x 40 covers x 10..39 and y 20..59.
    const HitCase cases[] = {
        {"top left corner", 10, 20, 30, 40, 10, 20, true},
        {"one left of the left edge", 10, 20, 30, 40, 9, 30, false},
        {"one above the top edge", 10, 20, 30, 40, 15, 19, false},
        {"last column", 10, 20, 30, 40, 39, 30, true},
        {"right edge is outside", 10, 20, 30, 40, 40, 30, false},
        {"last row", 10, 20, 30, 40, 15, 59, true},
        {"bottom edge is outside", 10, 20, 30, 40, 15, 60, false},
        {"bottom right pixel", 10, 20, 30, 40, 39, 59, true},
        {"empty width", 10, 20, 0, 40, 10, 30, false},
        {"empty height", 10, 20, 30, 0, 15, 20, false},
        // A negative size is the same half-open rectangle from the other corner: x 10..39.
        {"negative width, first column", 40, 20, -30, 40, 10, 30, true},
        {"negative width, its x is outside", 40, 20, -30, 40, 40, 30, false},
        {"negative height, first row", 10, 60, 30, -40, 15, 20, true},
        {"negative height, its y is outside", 10, 60, 30, -40, 15, 60, false},
        {"negative coordinates", -5, -5, 3, 3, -5, -3, true},
        {"negative coordinates, outside", -5, -5, 3, 3, -2, -3, false},
    };
    for (const HitCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row runs through both overloads, which holds them to the same rule whichever form a
        // widget stores.
        EXPECT_EQ(widgets::Contains(c.x, c.y, c.width, c.height, c.px, c.py), c.inside);
        EXPECT_EQ(widgets::Contains(sf::IntRect(c.x, c.y, c.width, c.height), c.px, c.py), c.inside);
    }
}

TEST(WidgetCommon, DarkerShadeClampsAtZeroAndIsOpaque)
{
    struct Case
    {
        sf::Color base;
        int amount;
        sf::Color expected;
    };
    // Red, green and blue each drop by the amount and stop at 0, and alpha becomes 255. For
    // example, (255, 0, 7, 0) by 7 gives (248, 0, 0, 255), and an amount of 0 only makes the
    // colour opaque.
    const Case cases[] = {
        {sf::Color(20, 150, 150), 60, sf::Color(0, 90, 90, 255)},
        {sf::Color(20, 150, 150), 25, sf::Color(0, 125, 125, 255)},
        {sf::Color(20, 150, 150), 30, sf::Color(0, 120, 120, 255)},
        {sf::Color(150, 150, 150, 255), 100, sf::Color(50, 50, 50, 255)},
        {sf::Color(60, 60, 60, 10), 60, sf::Color(0, 0, 0, 255)},
        {sf::Color(255, 0, 7, 0), 7, sf::Color(248, 0, 0, 255)},
        {sf::Color(5, 6, 7, 100), 0, sf::Color(5, 6, 7, 255)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        EXPECT_EQ(widgets::Darker(c.base, c.amount), c.expected);
    }
}

TEST(WidgetCommon, QuadsGoClockwiseFromTheTopLeft)
{
    sf::VertexArray quads;
    // AppendQuad takes left, top, right and bottom, not a width and height: (1, 2, 30, 40) reaches
    // (30, 40). AppendTexturedQuad adds the texture rectangle in the same order.
    widgets::AppendQuad(quads, 1, 2, 30, 40, sf::Color::Red);
    widgets::AppendTexturedQuad(quads, 5, 6, 55, 66, 66, 79, 132, 158);
    ASSERT_EQ(quads.getVertexCount(), 8u);
    const sf::Vector2f positions[] = {{1, 2}, {30, 2}, {30, 40}, {1, 40}, {5, 6}, {55, 6}, {55, 66}, {5, 66}};
    const sf::Vector2f texture[] = {{66, 79}, {132, 79}, {132, 158}, {66, 158}};
    for (std::size_t i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(quads[i].position, positions[i]);
        EXPECT_EQ(quads[i].color, i < 4 ? sf::Color::Red : sf::Color::White);
        // Plain quads carry zero texture coordinates and textured quads carry white, as both are
        // checked across all eight vertices.
        EXPECT_EQ(quads[i].texCoords, i < 4 ? sf::Vector2f(0, 0) : texture[i - 4]);
    }
}

TEST(WidgetCommon, PressRuleOfButtonsAndToggles)
{
    // Zero-initialised, so the press's own coordinates are 0 and a hit can only come from the
    // pointer arguments; the touch events default to finger 0.
    sf::Event left{};
    left.type = sf::Event::MouseButtonPressed;
    left.mouseButton.button = sf::Mouse::Left;
    sf::Event right = left;
    right.mouseButton.button = sf::Mouse::Right;
    sf::Event touch{};
    touch.type = sf::Event::TouchBegan;
    touch.touch.x = 15;
    touch.touch.y = 25;
    sf::Event secondFinger = touch;
    secondFinger.touch.finger = 1;
    // A rectangle at (10, 20) of 30 x 40; the pointer counts for a press, the touch point for a touch.
    EXPECT_TRUE(widgets::IsPressInside(left, 10, 20, 30, 40, 39, 59));
    // x 40 is the right edge of a rectangle covering 10 to 39, so it misses.
    EXPECT_FALSE(widgets::IsPressInside(left, 10, 20, 30, 40, 40, 59));
    EXPECT_FALSE(widgets::IsPressInside(right, 10, 20, 30, 40, 15, 25));
    // The touch at (15, 25) is inside while the pointer at (0, 0) is not, so a touch is judged by
    // its own point.
    EXPECT_TRUE(widgets::IsPressInside(touch, 10, 20, 30, 40, 0, 0));
    // Moved to x 20, the rectangle misses the touch at x 15, even though the pointer at (25, 25)
    // lies inside.
    EXPECT_FALSE(widgets::IsPressInside(touch, 20, 20, 30, 40, 25, 25));
    // Finger 1 at the same inside point is not taken as a press.
    EXPECT_FALSE(widgets::IsPressInside(secondFinger, 10, 20, 30, 40, 15, 25));
}

} // namespace
