#include "widgets/ListBox.hpp"
#include "widgets/VisibleText.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

// Only the rows the view shows are drawn: the locker list's rows of 22 px from y = 18 in a
// window 620 px high show 28 of them, however many the list holds.
TEST(VisibleCellSpan, ListRowsWhollyOrPartlyInsideTheViewOnly)
{
    const struct
    {
        const char* name;
        int y, itemHeight, rowCount;
        float top, bottom;
        int first, last;
    } cases[] = {
        {"a hundred thousand rows, locker window", 18, 22, 100'000, 0.0f, 620.0f, 0, 28},
        {"fewer rows than fit", 18, 22, 5, 0.0f, 620.0f, 0, 5},
        {"a row starting at the bottom edge is not seen", 18, 22, 100, 0.0f, 150.0f, 0, 6},
        {"one pixel of a row is seen", 18, 22, 100, 0.0f, 151.0f, 0, 7},
        {"a view scrolled down skips the rows above it", 18, 22, 100, 62.0f, 150.0f, 2, 6},
        {"a row ending at the top edge is not seen", 18, 22, 100, 40.0f, 62.0f, 1, 2},
        {"a view above the first row", 18, 22, 100, -40.0f, 19.0f, 0, 1},
        {"a list wholly below the view", 700, 22, 100, 0.0f, 620.0f, 0, 0},
        {"a list wholly above the view", -3000, 22, 100, 0.0f, 620.0f, 0, 0},
        {"no rows", 18, 22, 0, 0.0f, 620.0f, 0, 0},
        {"rows without height", 18, 0, 10, 0.0f, 620.0f, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CellSpan span = VisibleCellSpan(c.y, c.itemHeight, c.rowCount, c.top, c.bottom);
        EXPECT_EQ(span.first, c.first);
        EXPECT_EQ(span.last, c.last);
    }
}

} // namespace
