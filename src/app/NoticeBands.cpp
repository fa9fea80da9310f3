#include "app/NoticeBands.hpp"

std::optional<int> NoticeBandAt(int y, int lineCount)
{
    // Integer division truncates toward zero, as the band test always has.
    const int row = y / 62 - (6 - lineCount);
    if (row >= 0 && row < lineCount)
        return row;
    return std::nullopt;
}
