/*
 * Checks the pixel positions from the skill and stat tile layout and the line segments built for
 * each window frame list, against fixed numbers at the default main width of 502. Tile tests vary
 * the count, the scale and the hide-stats flag, and frame tests cover outlines, grids, rebuilding
 * and resizing.
 */
#include "app/TileLayout.hpp"
#include "app/WindowFrames.hpp"

#include <gtest/gtest.h>

namespace {

TEST(TileLayout, FullRowsAtScaleOneOnTheDefaultWidth)
{
    // Sixteen tiles at scale 1 fill two rows of eight, 56 pixels apart from x 29, with the second
    // row 84 below the first.
    const auto skills = LayoutSkillTiles(16, 1.0f, 502, false);
    ASSERT_EQ(skills.size(), 16u);
    for (int k = 0; k < 16; ++k)
    {
        SCOPED_TRACE(k);
        EXPECT_EQ(skills[k].x, 29 + 56 * (k % 8));
        EXPECT_EQ(skills[k].y, k < 8 ? 216 : 300);
    }
    // Stat tiles form one row at y 132 from x 1, with the same 56 pitch.
    const auto stats = LayoutStatTiles(9, 1.0f, 502);
    ASSERT_EQ(stats.size(), 9u);
    for (int k = 0; k < 9; ++k)
    {
        SCOPED_TRACE(k);
        EXPECT_EQ(stats[k], sf::Vector2i(1 + 56 * k, 132));
    }
}

TEST(TileLayout, RowsCloseUpAndCentreOnTheirOwnCount)
{
    // One of sixteen hidden: the first row keeps eight, the second holds seven centred on seven.
    const auto skills = LayoutSkillTiles(15, 1.0f, 502, false);
    ASSERT_EQ(skills.size(), 15u);
    EXPECT_EQ(skills[7], sf::Vector2i(421, 216));
    // Seven tiles in a row start half a pitch in: 29 + 28 = 57, so the last is at 57 + 6 * 56 =
    // 393.
    EXPECT_EQ(skills[8], sf::Vector2i(57, 300));
    EXPECT_EQ(skills[14], sf::Vector2i(393, 300));
}

TEST(TileLayout, SkillRowTopFollowsScaleAndHideStats)
{
    struct Case
    {
        float scale;
        bool hideStats;
        int top;
    };
    // With stats hidden, skills sit at 132 whatever the scale; otherwise halving the scale lifts
    // the first row from 216 to 186.
    const Case cases[] = {{1.0f, false, 216}, {0.5f, false, 186}, {1.0f, true, 132}, {0.5f, true, 132}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.scale << " " << c.hideStats);
        EXPECT_EQ(LayoutSkillTiles(1, c.scale, 502, c.hideStats).at(0).y, c.top);
    }
}

TEST(TileLayout, SecondRowOffsetScalesWithIcons)
{
    const auto skills = LayoutSkillTiles(16, 0.5f, 502, false);
    // At half scale the row gap halves too, from 84 to 42.
    EXPECT_EQ(skills[8].y, 186 + 42);
}

TEST(WindowFrames, OutlinesAndGrids)
{
    const WindowFrames frames = BuildWindowFrames({});
    // The expected values read as two end points, so these are the four sides of a 502 by 452 box.
    const SegmentList expectedMain{{0, 1, 502, 1}, {502, 0, 502, 452}, {502, 452, 0, 452}, {1, 0, 1, 452}};
    EXPECT_EQ(Frame(frames, FrameList::MainOutline), expectedMain);
    EXPECT_EQ(Frame(frames, FrameList::SackGrid).size(), 9u);
    EXPECT_EQ(Frame(frames, FrameList::SackGrid).front(), sf::IntRect(67, 0, 67, 330));
    EXPECT_EQ(Frame(frames, FrameList::SackGrid).back(), sf::IntRect(0, 265, 396, 265));
    EXPECT_EQ(Frame(frames, FrameList::PouchGrid).back(), sf::IntRect(265, 0, 265, 66));

    const SegmentList& locker = Frame(frames, FrameList::LockerGrid);
    ASSERT_EQ(locker.size(), 11u);
    // Five vertical lines come first, then six horizontal ones spanning x 450 to 1165.
    EXPECT_EQ(locker[0], sf::IntRect(450, 43, 450, 375));
    EXPECT_EQ(locker[4], sf::IntRect(715, 43, 715, 375));
    EXPECT_EQ(locker[5], sf::IntRect(450, 43, 1165, 43));
    EXPECT_EQ(locker[10], sf::IntRect(450, 374, 1165, 374));

    const SegmentList& separate = Frame(frames, FrameList::SeparateLocker);
    ASSERT_EQ(separate.size(), 15u);
    // Here the lines are drawn from x 0 rather than from the 450 used in the combined locker grid.
    EXPECT_EQ(separate[4], sf::IntRect(0, 43, 0, 375));
    EXPECT_EQ(separate[14], sf::IntRect(0, 374, 266, 374));
    EXPECT_TRUE(Frame(frames, FrameList::Spare).empty());

    // Rebuilding gives the same lists, and sizes follow the windows.
    EXPECT_EQ(BuildWindowFrames({}), frames);
    FrameSizes resized;
    resized.mainWidth = 800;
    resized.noticeHeight = 500;
    const WindowFrames other = BuildWindowFrames(resized);
    EXPECT_EQ(Frame(other, FrameList::MainOutline)[1], sf::IntRect(800, 0, 800, 452));
    EXPECT_EQ(Frame(other, FrameList::NoticeOutline)[2], sf::IntRect(300, 500, 0, 500));
}

} // namespace
