/*
 * Builds each window's outline and grid lines as segment lists that drawing code takes by
 * FrameList index. Outline gives four edges, and the grid helpers add lines spaced 66 px apart.
 * BuildWindowFrames fills each list from fixed window sizes and the few sizes that FrameSizes
 * carries.
 */
#include "app/WindowFrames.hpp"

SegmentList Outline(int width, int height)
{
    // Top and left edges lie at 1, right and bottom at width and height: 396 x 330 gives
    // (0,1)-(396,1), (396,0)-(396,330), (396,330)-(0,330), (1,0)-(1,330).
    return {{0, 1, width, 1}, {width, 0, width, height}, {width, height, 0, height}, {1, 0, 1, height}};
}

namespace {

// Cells are 66 px; each dividing line lies one pixel right of / below a multiple of 66.
void AddVerticals(SegmentList& list, int firstX, int count, int top, int bottom)
{
    for (int i = 0; i < count; ++i)
        list.push_back({firstX + 66 * i, top, firstX + 66 * i, bottom});
}

void AddHorizontals(SegmentList& list, int firstY, int count, int left, int right)
{
    for (int i = 0; i < count; ++i)
        list.push_back({left, firstY + 66 * i, right, firstY + 66 * i});
}

} // namespace

WindowFrames BuildWindowFrames(const FrameSizes& sizes)
{
    WindowFrames frames;
    // Returns a reference, so each call fills the list stored inside frames.
    auto at = [&frames](FrameList list) -> SegmentList& { return frames[static_cast<std::size_t>(list)]; };

    at(FrameList::MainOutline) = Outline(sizes.mainWidth, sizes.mainHeight);
    at(FrameList::CompanionOutline) = Outline(200, 544);

    at(FrameList::SackOutline) = Outline(396, 330);
    // Verticals at 67, 133, 199, 265 and 331 split 396 into six columns; horizontals at 67, 133,
    // 199 and 265 split 330 into five rows.
    AddVerticals(at(FrameList::SackGrid), 67, 5, 0, 330);
    AddHorizontals(at(FrameList::SackGrid), 67, 4, 0, 396);

    at(FrameList::PouchOutline) = Outline(330, 66);
    AddVerticals(at(FrameList::PouchGrid), 67, 4, 0, 66);
    at(FrameList::BeltOutline) = Outline(330, 66);
    AddVerticals(at(FrameList::BeltGrid), 67, 4, 0, 66);

    at(FrameList::CritsOutline) = Outline(400, 450);
    at(FrameList::NoticeOutline) = Outline(sizes.noticeWidth, sizes.noticeHeight);

    at(FrameList::LockerOutline) = Outline(715, 620);
    const int gx = sizes.lockerGridOrigin.x;
    const int gy = sizes.lockerGridOrigin.y;
    SegmentList& grid = at(FrameList::LockerGrid);
    // The grid's first lines lie on the origin itself, and the evenly spaced ones start 67 px
    // further on.
    grid.push_back({gx, gy, gx, gy + 332});
    AddVerticals(grid, gx + 67, 4, gy, gy + 332);
    grid.push_back({gx, gy, gx + 715, gy});
    AddHorizontals(grid, gy + 67, 5, gx, gx + 715);

    SegmentList& separate = at(FrameList::SeparateLocker);
    separate = Outline(266, 620);
    // This grid starts 43 rows down, the same as the default lockerGridOrigin's y, with its first
    // horizontal at 43 and the next at 110.
    separate.push_back({0, 43, 0, 375});
    AddVerticals(separate, 67, 4, 43, 375);
    separate.push_back({0, 43, 266, 43});
    AddHorizontals(separate, 110, 5, 0, 266);
    return frames;
}
