#pragma once

#include <SFML/Graphics/Rect.hpp>

#include <array>
#include <vector>

// A segment is (x1, y1, x2, y2) kept in an IntRect as left, top, width, height.
using SegmentList = std::vector<sf::IntRect>;

// The outline and grid segment lists of every window, in this fixed order.
enum class FrameList
{
    MainOutline, CompanionOutline, SackOutline, SackGrid, LockerOutline, LockerGrid,
    SeparateLocker, PouchOutline, PouchGrid, BeltOutline, BeltGrid, CritsOutline, NoticeOutline,
    Spare, // the fourteenth list is kept empty
    Count
};

using WindowFrames = std::array<SegmentList, static_cast<std::size_t>(FrameList::Count)>;

struct FrameSizes
{
    int mainWidth = 502;
    int mainHeight = 452;
    int noticeWidth = 300;
    int noticeHeight = 370;
    sf::Vector2i lockerGridOrigin{450, 43};
};

// Four segments framing a window of the given size.
SegmentList Outline(int width, int height);

// Every list filled anew for the given window sizes.
WindowFrames BuildWindowFrames(const FrameSizes& sizes);

inline const SegmentList& Frame(const WindowFrames& frames, FrameList list)
{
    return frames[static_cast<std::size_t>(list)];
}
