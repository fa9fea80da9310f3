/*
 * Checks the locker window's layout functions against worked numbers: which grid slot a pointer
 * pixel hits, how a float pointer position becomes a bounded pixel, where cells, buttons and cell
 * text go, how the access-location string splits into lines and how a cell's text looks. Each
 * table runs its cases under SCOPED_TRACE so a failure names its case, and the grid cases run from
 * both origins, so slot sums depend only on the offset.
 */
#include "app/LockerWindowLayout.hpp"
#include "client/ItemSlot.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

const sf::Vector2i Origin(450, 43);

TEST(LockerWindowLayoutTest, GridSlotUnderThePointer)
{
    struct Case
    {
        sf::Vector2i offset; // from the grid's origin
        int slotCount;
        int slot;
    };
    // The cell places below give a 4-column, 5-row grid with a 66 px pitch, so (200, 140) is
    // column 200/66 = 3 in row 140/66 = 2, which is slot 2*4+3 = 11, and x = 264 falls in a fifth
    // column that does not exist.
    const std::vector<Case> cases = {
        {{0, 0}, 20, 0},
        {{65, 65}, 20, 0},
        {{66, 0}, 20, 1},
        {{263, 0}, 20, 3},
        {{0, 66}, 20, 4},
        {{200, 140}, 20, 11},
        {{263, 329}, 20, 19},
        {{0, 330}, 20, -1},   // the frame's last 2 px below the rows
        {{0, 331}, 20, -1},
        {{0, 332}, 20, -1},
        {{264, 0}, 20, -1},
        {{-1, 10}, 20, -1},
        {{10, -1}, 20, -1},
        {{263, 329}, 12, -1}, // no such slot in this locker
        {{0, 0}, 0, -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.offset.x) + "," + std::to_string(c.offset.y));
        EXPECT_EQ(GridSlotAt(Origin, Origin + c.offset, c.slotCount), c.slot);
        EXPECT_EQ(GridSlotAt(SeparateGridOrigin, SeparateGridOrigin + c.offset, c.slotCount), c.slot);
    }
}

TEST(LockerWindowLayoutTest, PointerPixelIsFlooredAndHeldWithinReach)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case
    {
        sf::Vector2f at;
        sf::Vector2i pixel;
    };
    // Positions are floored, not truncated (-0.5 gives -1), and are clamped to ±PointerLimit,
    // which also takes in the infinities.
    const std::vector<Case> cases = {
        {{12.7f, 43.0f}, {12, 43}},
        {{-0.5f, -1.0f}, {-1, -1}},
        {{1e30f, -1e30f}, {PointerLimit, -PointerLimit}},
        {{inf, -inf}, {PointerLimit, -PointerLimit}},
        // A closed window's empty view gives no number at all.
        {{nan, nan}, {-PointerLimit, -PointerLimit}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.at.x) + "," + std::to_string(c.at.y));
        const sf::Vector2i pixel = PointerPixel(c.at);
        EXPECT_EQ(pixel, c.pixel);
        // A clamped pixel must still miss every slot, so a far-off or lost pointer never picks an
        // item.
        if (std::abs(c.pixel.x) == PointerLimit)
        {
            EXPECT_EQ(GridSlotAt(SeparateGridOrigin, pixel, 20), -1);
        }
    }
}

TEST(LockerWindowLayoutTest, CellsButtonsAndTextPlaces)
{
    EXPECT_EQ(GridCellAt(Origin, 0), sf::Vector2i(450, 43));
    EXPECT_EQ(GridCellAt(Origin, 5), sf::Vector2i(516, 109));
    EXPECT_EQ(GridCellAt(Origin, 7), sf::Vector2i(648, 109));
    EXPECT_EQ(GridCellAt(Origin, 19), sf::Vector2i(648, 307));
    EXPECT_EQ(GridCellAt(SeparateGridOrigin, 19), sf::Vector2i(198, 307));
    // Both buttons sit 25 px above the grid origin, Update 6 px and Clear 75 px to its right.
    EXPECT_EQ(LockerUpdateButtonAt(Origin), sf::Vector2i(456, 18));
    EXPECT_EQ(LockerClearButtonAt(Origin), sf::Vector2i(525, 18));
    // Text is centred in a 64 px cell after a 3 px inset, so width 30 gives 32 - 15 = 17.
    EXPECT_EQ(CellTextX(516, 30.0f), 516 + 3 + 17);
    EXPECT_EQ(CellTextX(450, 33.0f), 450 + 3 + 15); // 32 - 16.5 truncates to 15
}

TEST(LockerWindowLayoutTest, AccessLocationLines)
{
    // Items split at commas and lose one leading blank, a trailing comma adds no line, and an
    // empty string leaves only the heading.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {" Nork Town, Ratburrow Town, IR downstairs,", "Access Locations:\nNork Town\nRatburrow Town\nIR downstairs\n"},
        {"Nameless town", "Access Locations:\nNameless town\n"},
        {"", "Access Locations:\n"},
        {"  Two blanks,", "Access Locations:\n Two blanks\n"},
    };
    for (const auto& [access, text] : cases)
    {
        SCOPED_TRACE(access);
        EXPECT_EQ(AccessLocationsText(access), text);
    }
}

TEST(LockerWindowLayoutTest, CellTextLooks)
{
    struct Case
    {
        ItemCode code;
        bool highlighted;
        std::string text;
        float outline;
        int alpha;
    };
    // Empty slots read "Empty" with outline 1 and alpha 100, while items show their code with
    // outline 2 and alpha 130. Highlighting raises either to alpha 255.
    const std::vector<Case> cases = {
        {EmptyItemCode, false, "Empty", 1.0f, 100},
        {EmptyItemCode, true, "Empty", 1.0f, 255},
        {1234, false, "1234", 2.0f, 130},
        {-32767, true, "-32767", 2.0f, 255},
    };
    for (const Case& c : cases)
    {
        const CellTextLook look = CellText(c.code, c.highlighted);
        EXPECT_EQ(look.text, c.text);
        EXPECT_EQ(look.outlineThickness, c.outline);
        EXPECT_EQ(look.alpha, c.alpha);
    }
}

} // namespace
