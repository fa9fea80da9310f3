/*
 * Tests IconTile without a display by reading its public fields after each call. The cases cover
 * the defaults of a new tile, the atlas cell an index selects, the right press that hides a tile,
 * the flash that fades the title and frame over 256 updates, the geometry at each scale, the value
 * text that Update clears, and copies that do not follow the original. Geometry is checked only
 * after RebuildGeometry, which builds the vertex arrays from the current fields.
 */
#include "widgets/IconTile.hpp"

#include "widgets/WidgetTestUtil.hpp"

#include <gtest/gtest.h>

namespace {

using widgettest::MousePress;

sf::FloatRect QuadRect(const sf::VertexArray& quad)
{
    // A quad's rectangle comes from its first and third vertices, two opposite corners.
    return sf::FloatRect(quad[0].position, quad[2].position - quad[0].position);
}

TEST(IconTile, NewTileDefaults)
{
    IconTile tile(0);
    EXPECT_EQ(tile.hitRect, sf::IntRect(0, 0, 50, 60));
    EXPECT_EQ(tile.iconWidth, 50);
    EXPECT_EQ(tile.iconHeight, 60);
    EXPECT_TRUE(tile.IsShown());
    EXPECT_FALSE(tile.flashing);
    EXPECT_FALSE(tile.valueShown);
    EXPECT_EQ(tile.scale, 1.0f);
    EXPECT_EQ(tile.GetNumber(), 0);
    EXPECT_EQ(tile.valueText.getPosition(), sf::Vector2f(2, 2));
}

TEST(IconTile, AtlasCellsAreFourToARow)
{
    struct Case
    {
        int index;
        int cellX, cellY;
    };
    // Cells are 66 x 79 in rows of four. Index 7 is column 3, row 1, giving (198, 79). Index 24 is
    // row 6, giving y 474. A new tile given an index outside 0..24 keeps (0, 0).
    const Case cases[] = {
        {0, 0, 0}, {1, 66, 0}, {3, 198, 0}, {4, 0, 79}, {7, 198, 79}, {16, 0, 316}, {24, 0, 474},
        // Anything else leaves the cell alone.
        {25, 0, 0}, {-1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        IconTile tile(c.index);
        EXPECT_EQ(tile.cellX, c.cellX);
        EXPECT_EQ(tile.cellY, c.cellY);

        IconTile moved(0);
        moved.SetIconIndex(c.index);
        EXPECT_EQ(moved.cellX, c.cellX);
        EXPECT_EQ(moved.cellY, c.cellY);
    }
    IconTile tile(7);
    // An out-of-range index keeps the cell chosen earlier, here index 7's, rather than resetting
    // it.
    tile.SetIconIndex(99);
    EXPECT_EQ(tile.cellX, 198);
    EXPECT_EQ(tile.cellY, 79);
}

TEST(IconTile, RightPressHidesAShownTile)
{
    struct Case
    {
        const char* name;
        sf::Event event;
        sf::Vector2i mouse;
        bool used;
    };
    // Tile at (30, 216): hit rectangle x 30..79, y 216..275.
    const Case cases[] = {
        {"last column", MousePress(sf::Mouse::Right), {79, 216}, true},
        {"top left", MousePress(sf::Mouse::Right), {30, 216}, true},
        {"bottom row", MousePress(sf::Mouse::Right), {30, 275}, true},
        {"right edge", MousePress(sf::Mouse::Right), {80, 216}, false},
        {"left of it", MousePress(sf::Mouse::Right), {29, 216}, false},
        {"above it", MousePress(sf::Mouse::Right), {30, 215}, false},
        {"bottom edge", MousePress(sf::Mouse::Right), {30, 276}, false},
        {"left press", MousePress(sf::Mouse::Left), {40, 230}, false},
        {"touch", widgettest::Touch(0, 40, 230), {40, 230}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IconTile tile(3);
        tile.SetPosition(30, 216);
        // Only a right press inside the 50 x 60 hit rectangle starting at (30, 216) is used, and
        // using it hides the tile.
        EXPECT_EQ(tile.HandleEvent(c.event, c.mouse), c.used);
        EXPECT_EQ(tile.IsShown(), !c.used);
        // A hidden tile ignores the next right press at the same place.
        if (c.used) {
            EXPECT_FALSE(tile.HandleEvent(MousePress(sf::Mouse::Right), c.mouse));
        }
    }
}

TEST(IconTile, FlashFadesFromGreenToWhiteOver256Steps)
{
    IconTile tile(0);
    tile.StartFlash();
    EXPECT_TRUE(tile.flashing);
    EXPECT_EQ(tile.flashCounter, 255);

    struct Step
    {
        int updates; // total updates after the start
        sf::Color title;
        int counter;
        bool flashing;
    };
    // Each update sets the title's red and blue to 255 minus the counter as it was before the
    // update, then lowers the counter by one. When the counter is already 0, the update turns the
    // title white and ends the flash; the counter does not go below 0.
    const Step steps[] = {
        {1, sf::Color(0, 255, 0, 255), 254, true},
        {2, sf::Color(1, 255, 1, 255), 253, true},
        {255, sf::Color(254, 255, 254, 255), 0, true},
        {256, sf::Color(255, 255, 255, 255), 0, false},
        {300, sf::Color(255, 255, 255, 255), 0, false},
    };
    int done = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.updates);
        while (done < s.updates) {
            tile.Update();
            ++done;
        }
        EXPECT_EQ(tile.titleText.getFillColor(), s.title);
        EXPECT_EQ(tile.flashCounter, s.counter);
        EXPECT_EQ(tile.flashing, s.flashing);
    }

    // A running flash starts again from 255.
    tile.StartFlash();
    tile.Update();
    tile.Update();
    // Restarting mid-flash resets the counter, so the next update shows pure green again.
    tile.StartFlash();
    EXPECT_EQ(tile.flashCounter, 255);
    tile.Update();
    EXPECT_EQ(tile.titleText.getFillColor(), sf::Color(0, 255, 0, 255));
}

TEST(IconTile, FlashFrameFadesAndKeepsItsSizeAtEveryScale)
{
    struct Case
    {
        float scale;
        int updates;
        int iconWidth, iconHeight;
        unsigned int characterSize;
    };
    // Scaled sizes are cut to whole numbers: 50 * 0.75 = 37.5 gives 37, 60 * 0.75 = 45, and 16 *
    // 0.75 = 12.
    const Case cases[] = {{1.0f, 0, 50, 60, 16}, {0.75f, 5, 37, 45, 12}, {0.5f, 100, 25, 30, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        IconTile tile(5);
        tile.SetPosition(30, 216);
        tile.SetScale(c.scale);
        tile.StartFlash();
        for (int i = 0; i < c.updates; ++i)
            tile.Update();
        tile.RebuildGeometry();

        ASSERT_EQ(tile.flashFrame.getVertexCount(), 4u);
        // The flash frame is 2 px larger on every side than the unscaled 50 x 60 icon at (30,
        // 216), and keeps that size at any scale.
        EXPECT_EQ(QuadRect(tile.flashFrame), sf::FloatRect(28, 214, 54, 64));
        const int counter = 255 - c.updates;
        const auto level = static_cast<sf::Uint8>(counter);
        // The frame fades with the counter: red and blue rise as the counter falls, and alpha is
        // the counter itself. After 5 updates, level 250 gives (5, 255, 5, 250).
        const sf::Color frameColor(255 - level, 255, 255 - level, level);
        for (std::size_t i = 0; i < 4; ++i)
            EXPECT_EQ(tile.flashFrame[i].color, frameColor);

        ASSERT_EQ(tile.iconQuad.getVertexCount(), 4u);
        EXPECT_EQ(QuadRect(tile.iconQuad), sf::FloatRect(30, 216, static_cast<float>(c.iconWidth),
                                                static_cast<float>(c.iconHeight)));
        // The hit rectangle follows the scaled icon, not the full 50 x 60.
        EXPECT_EQ(tile.hitRect, sf::IntRect(30, 216, c.iconWidth, c.iconHeight));
        EXPECT_EQ(tile.titleText.getCharacterSize(), c.characterSize);
        EXPECT_EQ(tile.valueText.getCharacterSize(), c.characterSize);
        // The atlas cell keeps 66 x 79 whatever the drawn size: icon 5 is at (66, 79).
        EXPECT_EQ(tile.iconQuad[0].texCoords, sf::Vector2f(66, 79));
        EXPECT_EQ(tile.iconQuad[1].texCoords, sf::Vector2f(132, 79));
        EXPECT_EQ(tile.iconQuad[2].texCoords, sf::Vector2f(132, 158));
        EXPECT_EQ(tile.iconQuad[3].texCoords, sf::Vector2f(66, 158));
        EXPECT_EQ(tile.iconQuad[2].color, sf::Color::White);
    }
}

TEST(IconTile, NoFlashFrameWhileIdle)
{
    IconTile tile(0);
    tile.StartFlash();
    tile.RebuildGeometry();
    EXPECT_EQ(tile.flashFrame.getVertexCount(), 4u);
    for (int i = 0; i < 256; ++i)
        tile.Update();
    tile.RebuildGeometry();
    // Once the flash has ended after 256 updates, the frame has no vertices but the icon quad
    // still has its 4.
    EXPECT_EQ(tile.flashFrame.getVertexCount(), 0u);
    EXPECT_EQ(tile.iconQuad.getVertexCount(), 4u);
}

TEST(IconTile, UpdateEmptiesTheValueTextButNotTheValue)
{
    IconTile tile(0);
    tile.SetPosition(30, 216);
    tile.SetValue("17");
    EXPECT_TRUE(tile.valueShown);
    EXPECT_EQ(tile.valueText.getString(), "17");
    // For a tile at (30, 216) the value text sits at (32, 216), 2 px right of the corner and level
    // with it.
    EXPECT_EQ(tile.valueText.getPosition(), sf::Vector2f(32, 216));
    tile.Update();
    EXPECT_TRUE(tile.valueShown);
    EXPECT_EQ(tile.value, "17");
    EXPECT_TRUE(tile.valueText.getString().isEmpty());

    // An empty value turns valueShown off.
    tile.SetValue("");
    EXPECT_FALSE(tile.valueShown);
}

TEST(IconTile, SetScaleMovesTheHitRectangleToTheIcon)
{
    IconTile tile(0);
    tile.x = 12;
    tile.y = 34;
    // SetScale rebuilds the hit rectangle from x and y, so fields set directly take effect once it
    // runs.
    tile.SetScale(1.0f);
    EXPECT_EQ(tile.hitRect, sf::IntRect(12, 34, 50, 60));
}

TEST(IconTile, CopiesAreIndependentValues)
{
    std::vector<IconTile> tiles;
    // Indices 0..24 cover every valid atlas cell. Growing the vector may move the tiles.
    for (int i = 0; i < 25; ++i)
        tiles.emplace_back(i);
    tiles[24].SetTitle("Wis");
    tiles[24].StartFlash();
    // The copy is taken mid-flash, so it keeps counter 255, the title and the cell while the
    // original updates.
    const IconTile copy = tiles[24];
    tiles[24].Update();
    EXPECT_EQ(copy.title, "Wis");
    EXPECT_EQ(copy.flashCounter, 255);
    EXPECT_EQ(copy.cellY, 474);
}

} // namespace
