#include "widgets/RoundedRectangleShape.hpp"

#include <gtest/gtest.h>

namespace {

TEST(RoundedRectangleShape, NewShapeHasNoPoints)
{
    sf::RoundedRectangleShape shape;
    EXPECT_EQ(shape.getPointCount(), 0u);
    EXPECT_EQ(shape.getSize(), sf::Vector2f(0, 0));
    EXPECT_EQ(shape.getCornerRadius(), 0.0f);
    EXPECT_EQ(shape.getPoint(0), sf::Vector2f(0, 0));
}

TEST(RoundedRectangleShape, CornersRunCounterClockwiseFromTheTopRight)
{
    sf::RoundedRectangleShape shape;
    shape.setSize(sf::Vector2f(54, 18));
    shape.setCornerRadius(1);
    shape.setCornerPointCount(6);
    ASSERT_EQ(shape.getPointCount(), 24u);

    struct Case
    {
        std::size_t index;
        sf::Vector2f point;
    };
    const Case cases[] = {
        {0, {54, 1}},  // right end of the top-right arc
        {5, {53, 0}},  // its top end, at 90 degrees
        {6, {1, 0}},   // the top-left arc starts where the last one ended, at 90 degrees
        {11, {0, 1}},  // 180 degrees
        {12, {0, 17}}, // the bottom-left arc starts at 180 degrees too
        {17, {1, 18}}, // 270 degrees, bottom left
        {18, {53, 18}},
        {23, {54, 17}}, // 360 degrees, bottom right
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        const sf::Vector2f p = shape.getPoint(c.index);
        EXPECT_NEAR(p.x, c.point.x, 1e-4);
        EXPECT_NEAR(p.y, c.point.y, 1e-4);
    }
    EXPECT_EQ(shape.getPoint(24), sf::Vector2f(0, 0));
    EXPECT_EQ(shape.getPoint(1000), sf::Vector2f(0, 0));
}

TEST(RoundedRectangleShape, OnePointPerCornerStaysFinite)
{
    // One point cannot span an arc; each corner keeps only its start, at 0 degrees about its centre.
    sf::RoundedRectangleShape shape;
    shape.setSize(sf::Vector2f(54, 18));
    shape.setCornerRadius(1);
    shape.setCornerPointCount(1);
    ASSERT_EQ(shape.getPointCount(), 4u);
    const sf::Vector2f expected[] = {{54, 1}, {2, 1}, {2, 17}, {54, 17}};
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const sf::Vector2f p = shape.getPoint(i);
        EXPECT_NEAR(p.x, expected[i].x, 1e-4);
        EXPECT_NEAR(p.y, expected[i].y, 1e-4);
    }
    EXPECT_EQ(shape.getPoint(4), sf::Vector2f(0, 0));
}

TEST(RoundedRectangleShape, SettersRebuildTheOutline)
{
    sf::RoundedRectangleShape shape;
    shape.setCornerPointCount(6);
    shape.setCornerRadius(2);
    shape.setSize(sf::Vector2f(40, 10));
    // The local bounds follow the points only if the setter called update().
    const sf::FloatRect bounds = shape.getLocalBounds();
    EXPECT_NEAR(bounds.left, 0, 1e-4);
    EXPECT_NEAR(bounds.top, 0, 1e-4);
    EXPECT_NEAR(bounds.width, 40, 1e-4);
    EXPECT_NEAR(bounds.height, 10, 1e-4);

    shape.setSize(sf::Vector2f(20, 30));
    EXPECT_NEAR(shape.getLocalBounds().width, 20, 1e-4);
    EXPECT_NEAR(shape.getLocalBounds().height, 30, 1e-4);
}

} // namespace
