/*
 * Checks the line segments that BuildWindowFrames lays out for each FrameList, read back one list
 * at a time through Frame. The first test uses the default FrameSizes and pins every segment of
 * every list in order. The second sets the main and notice sizes and the locker grid origin, and
 * checks that only those lists move. Each S holds two end points rather than a position and a
 * size, so S(502, 0, 502, 452) is a vertical line at x 502.
 */
#include "app/WindowFrames.hpp"

#include <gtest/gtest.h>

namespace {

using S = sf::IntRect; // (x1, y1, x2, y2)

// Every list of every window, segment by segment, for the windows' start sizes.
TEST(WindowFrames, EveryListHoldsItsSegmentsInOrder)
{
    // Empty braces give a default FrameSizes, so the expected numbers below are the start sizes,
    // such as the main window's 502 x 452.
    const WindowFrames frames = BuildWindowFrames({});
    struct ListCase
    {
        const char* name;
        FrameList list;
        SegmentList expected;
    };
    // Outlines run top, right, bottom, left: the top and left lines sit one pixel in, at y 1 and x
    // 1, while the right and bottom ones sit on the width and height themselves. Grid lines fall
    // 66 or 67 pixels apart (67, 133, 199, ...). The default locker grid starts at 450, 43 and
    // spans 715 pixels to x 1165.
    const ListCase cases[] = {
        {"main outline", FrameList::MainOutline, {S(0, 1, 502, 1), S(502, 0, 502, 452), S(502, 452, 0, 452), S(1, 0, 1, 452)}},
        {"companion outline", FrameList::CompanionOutline,
            {S(0, 1, 200, 1), S(200, 0, 200, 544), S(200, 544, 0, 544), S(1, 0, 1, 544)}},
        {"sack outline", FrameList::SackOutline, {S(0, 1, 396, 1), S(396, 0, 396, 330), S(396, 330, 0, 330), S(1, 0, 1, 330)}},
        {"sack grid", FrameList::SackGrid,
            {S(67, 0, 67, 330), S(133, 0, 133, 330), S(199, 0, 199, 330), S(265, 0, 265, 330), S(331, 0, 331, 330),
                S(0, 67, 396, 67), S(0, 133, 396, 133), S(0, 199, 396, 199), S(0, 265, 396, 265)}},
        {"locker outline", FrameList::LockerOutline,
            {S(0, 1, 715, 1), S(715, 0, 715, 620), S(715, 620, 0, 620), S(1, 0, 1, 620)}},
        {"locker grid", FrameList::LockerGrid,
            {S(450, 43, 450, 375), S(517, 43, 517, 375), S(583, 43, 583, 375), S(649, 43, 649, 375),
                S(715, 43, 715, 375), S(450, 43, 1165, 43), S(450, 110, 1165, 110), S(450, 176, 1165, 176),
                S(450, 242, 1165, 242), S(450, 308, 1165, 308), S(450, 374, 1165, 374)}},
        {"separate locker", FrameList::SeparateLocker,
            {S(0, 1, 266, 1), S(266, 0, 266, 620), S(266, 620, 0, 620), S(1, 0, 1, 620), S(0, 43, 0, 375),
                S(67, 43, 67, 375), S(133, 43, 133, 375), S(199, 43, 199, 375), S(265, 43, 265, 375),
                S(0, 43, 266, 43), S(0, 110, 266, 110), S(0, 176, 266, 176), S(0, 242, 266, 242), S(0, 308, 266, 308),
                S(0, 374, 266, 374)}},
        {"pouch outline", FrameList::PouchOutline, {S(0, 1, 330, 1), S(330, 0, 330, 66), S(330, 66, 0, 66), S(1, 0, 1, 66)}},
        {"pouch grid", FrameList::PouchGrid, {S(67, 0, 67, 66), S(133, 0, 133, 66), S(199, 0, 199, 66), S(265, 0, 265, 66)}},
        {"belt outline", FrameList::BeltOutline, {S(0, 1, 330, 1), S(330, 0, 330, 66), S(330, 66, 0, 66), S(1, 0, 1, 66)}},
        {"belt grid", FrameList::BeltGrid, {S(67, 0, 67, 66), S(133, 0, 133, 66), S(199, 0, 199, 66), S(265, 0, 265, 66)}},
        {"visible-crits outline", FrameList::CritsOutline,
            {S(0, 1, 400, 1), S(400, 0, 400, 450), S(400, 450, 0, 450), S(1, 0, 1, 450)}},
        {"notice outline", FrameList::NoticeOutline, {S(0, 1, 300, 1), S(300, 0, 300, 370), S(300, 370, 0, 370), S(1, 0, 1, 370)}},
        {"spare", FrameList::Spare, {}},
    };
    // Each list is compared whole, so both the order and the count of segments matter; Spare must
    // come back empty.
    for (const ListCase& c : cases)
        EXPECT_EQ(Frame(frames, c.list), c.expected) << c.name;
}

// The main and notice outlines follow their windows' sizes; the locker grid its origin.
TEST(WindowFrames, SizedListsFollowTheirWindows)
{
    // Fields left unset keep their defaults, so the sack, pouch and other lists are not checked
    // again here.
    FrameSizes sizes;
    sizes.mainWidth = 800;
    sizes.mainHeight = 600;
    sizes.noticeWidth = 340;
    sizes.noticeHeight = 400;
    sizes.lockerGridOrigin = {10, 20};
    const WindowFrames frames = BuildWindowFrames(sizes);
    EXPECT_EQ(Frame(frames, FrameList::MainOutline),
        (SegmentList{S(0, 1, 800, 1), S(800, 0, 800, 600), S(800, 600, 0, 600), S(1, 0, 1, 600)}));
    EXPECT_EQ(Frame(frames, FrameList::NoticeOutline),
        (SegmentList{S(0, 1, 340, 1), S(340, 0, 340, 400), S(340, 400, 0, 400), S(1, 0, 1, 400)}));
    const SegmentList& grid = Frame(frames, FrameList::LockerGrid);
    // The grid has 5 vertical lines followed by 6 horizontal ones, so index 5 is the first
    // horizontal line.
    ASSERT_EQ(grid.size(), 11u);
    // The grid moves with its origin: the default first vertical line, 450, 43 to 450, 375,
    // becomes 10, 20 to 10, 352, shifted by -440 and -23.
    EXPECT_EQ(grid.front(), S(10, 20, 10, 352));
    EXPECT_EQ(grid[5], S(10, 20, 725, 20));
    // By default the last horizontal line lies 331 rows below the grid's top (374 - 43), so here
    // it lies at 20 + 331 = 351.
    EXPECT_EQ(grid.back(), S(10, 351, 725, 351));
}

} // namespace
