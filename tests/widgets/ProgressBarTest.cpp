/*
 * Checks the geometry and sizes of a progress bar without a display. Its vertex array holds two
 * quads: the background at vertex 0 and the fill at vertex 4. Their corners follow the fraction
 * and scale, truncated in a fixed order. The file also checks the defaults, how the label area and
 * character size follow position and scale, that a rebuild replaces the vertices, and how
 * FittingCharacterSize searches downward for a size.
 */
#include "widgets/ProgressBar.hpp"

#include <gtest/gtest.h>

namespace {

struct Corners
{
    sf::Vector2f topLeft, bottomRight;
};

// Vertices first and first + 2 are opposite corners of a four-vertex quad. The test loop checks
// the other two corners, 1 and 3, on their own.
Corners QuadAt(const sf::VertexArray& quads, std::size_t first)
{
    return {quads[first].position, quads[first + 2].position};
}

TEST(ProgressBar, QuadsFollowFractionAndScale)
{
    struct Case
    {
        const char* name;
        float fraction;
        float scale;
        sf::Vector2f backgroundEnd;
        sf::Vector2f fillEnd;
    };
    // A 120 x 20 bar at (380, 2); the fill starts at (382, 4).
    const Case cases[] = {
        {"half at scale 1", 0.5f, 1.0f, {500, 22}, {440, 20}},
        {"half at scale 0.75", 0.5f, 0.75f, {470, 17}, {382 + 43, 4 + 12}},
        {"full", 1.0f, 1.0f, {500, 22}, {498, 20}},
        {"empty", 0.0f, 1.0f, {500, 22}, {382, 20}},
        // trunc(116 x 0.33) = 38, then trunc(38 x 0.5) = 19, height trunc(16 x 0.5) = 8.
        {"third at scale 0.5", 0.33f, 0.5f, {440, 12}, {401, 12}},
        // Cut before scaling: trunc(116 x 0.3) = 34, trunc(34 x 0.75) = 25, not trunc(26.1).
        {"0.3 at scale 0.75", 0.3f, 0.75f, {470, 17}, {407, 16}},
    };
    // The fill is 116 x 16, inset 2 px from the bar's edges. For example, half at scale 1 gives
    // 382 + trunc(116 x 0.5) = 440 wide and 4 + 16 = 20 high.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgressBar bar(120, 20);
        bar.SetPosition(380, 2);
        bar.SetFillColor(sf::Color(255, 0, 0));
        bar.SetFraction(c.fraction);
        bar.SetScale(c.scale);
        // The geometry is rebuilt by an explicit call after the setters, so the checks do not
        // depend on any setter rebuilding it.
        bar.RebuildGeometry();
        ASSERT_EQ(bar.quads.getVertexCount(), 8u);
        const Corners background = QuadAt(bar.quads, 0);
        EXPECT_EQ(background.topLeft, sf::Vector2f(380, 2));
        EXPECT_EQ(background.bottomRight, c.backgroundEnd);
        EXPECT_EQ(bar.quads[1].position, sf::Vector2f(c.backgroundEnd.x, 2));
        EXPECT_EQ(bar.quads[3].position, sf::Vector2f(380, c.backgroundEnd.y));
        const Corners fill = QuadAt(bar.quads, 4);
        EXPECT_EQ(fill.topLeft, sf::Vector2f(382, 4));
        EXPECT_EQ(fill.bottomRight, c.fillEnd);
        // Vertex 0 belongs to the background, with the default grey. Vertex 6 belongs to the fill,
        // with the colour set above.
        EXPECT_EQ(bar.quads[0].color, sf::Color(150, 150, 150, 255));
        EXPECT_EQ(bar.quads[6].color, sf::Color(255, 0, 0, 255));
    }
}

TEST(ProgressBar, DefaultsAndScaledLabelArea)
{
    ProgressBar bar(120, 20);
    EXPECT_EQ(bar.fillColor, sf::Color(0, 0, 0, 255));
    EXPECT_EQ(bar.fraction, 1.0f);
    EXPECT_EQ(bar.labelArea, sf::IntRect(0, 0, 120, 20));

    bar.SetPosition(380, 27);
    EXPECT_EQ(bar.labelArea, sf::IntRect(380, 27, 120, 20));
    bar.SetScale(0.75f);
    // Both the area and the character size are truncated after scaling. 120 x 0.75 gives 90, 20 x
    // 0.75 gives 15, and trunc(14 x 0.75) gives 10.
    EXPECT_EQ(bar.labelArea, sf::IntRect(380, 27, 90, 15));
    EXPECT_EQ(bar.labelText.getCharacterSize(), 10u);
    bar.SetScale(0.5f);
    EXPECT_EQ(bar.labelArea, sf::IntRect(380, 27, 60, 10));
    EXPECT_EQ(bar.labelText.getCharacterSize(), 7u);

    bar.SetLabelOutline(sf::Color::Black, 1.0f);
    EXPECT_EQ(bar.labelText.getOutlineThickness(), 1.0f);
    EXPECT_EQ(bar.labelText.getOutlineColor(), sf::Color::Black);
}

TEST(ProgressBar, RebuildReplacesTheQuads)
{
    ProgressBar bar(120, 20);
    bar.RebuildGeometry();
    bar.SetFraction(0.25f);
    bar.RebuildGeometry();
    // After two rebuilds there are still eight vertices, so a rebuild replaces the vertices and
    // does not append. Vertex 5 is the fill's top-right corner: 2 + 29 = 31 for a bar at the
    // origin.
    ASSERT_EQ(bar.quads.getVertexCount(), 8u);
    // trunc(116 x 0.25) = 29.
    EXPECT_EQ(bar.quads[5].position, sf::Vector2f(31, 2));
}

TEST(ProgressBar, ALabelTooWideForItsBarTakesTheLargestSizeThatFits)
{
    // A text 9 px wide per point of character size.
    const auto widthAt = [](unsigned size) { return 9.0f * static_cast<float>(size); };
    struct Case
    {
        const char* name;
        unsigned preferred;
        float room;
        unsigned expected;
    };
    // At 9 px per size, 126 fits exactly because the comparison is inclusive. For a room of 116,
    // size 13 needs 117, so the result is 12. Size 1 is the floor even when it overflows, and a
    // preferred size of 0 stays 0.
    const Case cases[] = {
        {"fits at its own size", 14, 200.0f, 14},
        {"exactly as wide as the room", 14, 126.0f, 14},
        {"one size smaller", 14, 125.0f, 13},
        {"several sizes smaller", 14, 116.0f, 12},
        {"nothing fits", 7, 5.0f, 1},
        {"no size at all", 0, 100.0f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FittingCharacterSize(c.preferred, c.room, widthAt), c.expected);
    }
}

} // namespace
