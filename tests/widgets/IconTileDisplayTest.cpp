/*
 * Checks, with a real font, the IconTile text placement that depends on glyph measurements: the
 * title centred under the icon at several scales, and title and value strings read as one byte per
 * character.
 */
#include "widgets/IconTile.hpp"

#include "widgets/WidgetTestUtil.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(IconTileDisplay, TitleIsCentredUnderTheIcon)
{
    REQUIRE_DISPLAY();
    struct Case
    {
        const char* title;
        float scale;
    };
    const Case cases[] = {{"Str", 1.0f}, {"Dexterity", 1.0f}, {"Hit points", 0.75f}, {"Wis", 0.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        IconTile tile(0);
        // The owner's style: both texts in the font at the base size, title outline 2.
        tile.titleText.setFont(widgettest::TestFont());
        tile.titleText.setCharacterSize(16);
        tile.titleText.setOutlineThickness(2);
        tile.valueText.setFont(widgettest::TestFont());
        tile.SetPosition(30, 216);
        tile.SetScale(c.scale);
        tile.SetTitle(c.title);

        const float w = widgettest::DrawnWidth(c.title, tile.titleText.getCharacterSize(), 2);
        // Expected x: the tile's left edge plus half the hit width, less half the drawn title
        // width cut to a whole pixel, plus the 2 px outline times the scale, with the sum cut
        // again. The expected y is the bottom of the hit rectangle.
        const float expectedX = std::trunc(30.0f + static_cast<float>(tile.hitRect.width) * 0.5f - std::trunc(w * 0.5f)
            + 2.0f * c.scale);
        EXPECT_EQ(tile.titleText.getPosition(), sf::Vector2f(expectedX, static_cast<float>(216 + tile.hitRect.height)));
        EXPECT_EQ(tile.titleText.getOrigin(), sf::Vector2f(0, 0));
    }
}

TEST(IconTileDisplay, TitleAndValueBytesAreLatin1)
{
    REQUIRE_DISPLAY();
    IconTile tile(0);
    tile.titleText.setFont(widgettest::TestFont());
    tile.valueText.setFont(widgettest::TestFont());
    tile.SetTitle("\xc5ge");
    tile.SetValue("\xb1" "5");
    // 0xC5 and 0xB1 must arrive as single code points, while the title member keeps the raw bytes.
    EXPECT_EQ(tile.titleText.getString()[0], 0xC5u);
    EXPECT_EQ(tile.valueText.getString()[0], 0xB1u);
    EXPECT_EQ(tile.title, "\xc5ge");
}

} // namespace
