/*
 * Checks how NoticeBandAt maps a y and a shown line count to a row, or to no row when y lies
 * outside the shown rows.
 */
#include "app/NoticeBands.hpp"

#include <gtest/gtest.h>

namespace {

TEST(NoticeBands, RowsCountFromTheTopOfSixBands)
{
    struct Case
    {
        int y;
        int lines;
        std::optional<int> row;
    };
    // The cases fit 62-pixel bands filled from the bottom: with two lines, row 0 begins at 4 × 62
    // = 248.
    const Case cases[] = {
        {0, 6, 0}, {61, 6, 0}, {62, 6, 1}, {310, 6, 5}, {369, 6, 5},
        {248, 2, 0}, {309, 2, 0}, {310, 2, 1}, {247, 2, std::nullopt}, {0, 2, std::nullopt},
        {310, 1, 0}, {309, 1, std::nullopt},
        {372, 6, std::nullopt}, // below the sixth band
        {100, 0, std::nullopt},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "y " << c.y << " lines " << c.lines);
        EXPECT_EQ(NoticeBandAt(c.y, c.lines), c.row);
    }
}

} // namespace
