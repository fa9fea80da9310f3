/*
 * Checks the two fixed layouts of game module offsets, how a window title picks between them, and
 * how the offsets are rewritten from the chosen flag. ChooseGameOffsets moves a GameOffsets to the
 * 4.35r2 layout when the title holds that text. A later title without it, even an empty one, does
 * not move it back. WriteGameOffsets copies every layout field again from the version435r2 flag,
 * so any field changed in between is put back.
 */
#include "characters/GameOffsets.hpp"

#include <gtest/gtest.h>

namespace {

// Checks the fields that come from a layout against one layout, and the hit point chains, which
// the test expects to be the same in both layouts.
void ExpectLayout(const GameOffsets& offsets, const GameLayout& layout)
{
    EXPECT_EQ(offsets.nameOffset, layout.nameOffset);
    EXPECT_EQ(offsets.counterObjectOffset, layout.inventoryObjectOffset);
    EXPECT_EQ(offsets.inventoryObjectOffset, layout.inventoryObjectOffset);
    EXPECT_EQ(offsets.visibleCritsOffset, layout.visibleCritsOffset);
    EXPECT_EQ(offsets.hitPointsChain, (std::array<std::uint32_t, 3>{0x1D0, 0x134, 0x58}));
    EXPECT_EQ(offsets.maxHitPointsChain, (std::array<std::uint32_t, 3>{0x1D0, 0x134, 0x5C}));
}

TEST(GameOffsets, LayoutsHoldTheGamesModuleOffsets)
{
    EXPECT_EQ(Layout435r2.nameOffset, 0x1882A3u);
    EXPECT_EQ(Layout435r2.playerObjectOffset, 0x162A10u);
    EXPECT_EQ(Layout435r2.inventoryObjectOffset, 0x162714u);
    EXPECT_EQ(Layout435r2.visibleCritsOffset, 0x162734u);
    EXPECT_EQ(LayoutClassic.nameOffset, 0x17540Bu);
    EXPECT_EQ(LayoutClassic.playerObjectOffset, 0x14FB6Cu);
    EXPECT_EQ(LayoutClassic.inventoryObjectOffset, 0x14F870u);
    EXPECT_EQ(LayoutClassic.visibleCritsOffset, 0x14F890u);
}

TEST(GameOffsets, TitleChoosesTheLayoutAndTheChoiceStays)
{
    const struct
    {
        const char* title;
        bool selects;
    } titles[] = {
        {"", false},
        {"Drakkar", false},
        {"4.35r2", true},
        {"Drakkar 4.35r2 (beta)", true},
        {"Drakkar v4.35r20", true}, // contained anywhere
        {"Drakkar 4.35R2", false},  // the test is case-sensitive
        {"Drakkar 4.35 r2", false},
        {"Drakkar 4.35r", false},
    };
    // The match is a case-sensitive search for "4.35r2" anywhere in the title, so "v4.35r20"
    // selects it while "4.35R2" and "4.35 r2" do not.
    for (const auto& t : titles)
    {
        SCOPED_TRACE(t.title);
        EXPECT_EQ(TitleSelects435r2(t.title), t.selects);
        GameOffsets offsets;
        ChooseGameOffsets(offsets, t.title);
        EXPECT_EQ(offsets.version435r2, t.selects);
        ExpectLayout(offsets, t.selects ? Layout435r2 : LayoutClassic);
    }

    // Once chosen, 4.35r2 stays: neither a title without it nor an empty title brings back the
    // classic layout.
    GameOffsets offsets;
    ChooseGameOffsets(offsets, "Drakkar 4.35r2");
    ChooseGameOffsets(offsets, "Drakkar");
    ChooseGameOffsets(offsets, "");
    EXPECT_TRUE(offsets.version435r2);
    ExpectLayout(offsets, Layout435r2);
}

TEST(GameOffsets, WriteRestoresEveryFieldFromTheFlag)
{
    GameOffsets offsets;
    offsets.inventoryObjectOffset = 0x1234; // another part may set it between reads
    offsets.nameOffset = 7;
    // A new GameOffsets has the flag false, so the classic values replace the 0x1234 and 7 set
    // above.
    WriteGameOffsets(offsets);
    ExpectLayout(offsets, LayoutClassic);
    offsets.version435r2 = true;
    WriteGameOffsets(offsets);
    ExpectLayout(offsets, Layout435r2);
}

} // namespace
