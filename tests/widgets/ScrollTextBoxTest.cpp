/*
 * Tests a text box that wraps and splits texts into lines, shows a scroll bar only when the lines
 * outnumber its rows, and keeps its first visible line in range. The fixture sets up one box, and
 * Show hands numbered texts to SetLines, which is how every test puts lines into it. Scrolling
 * state lives in firstVisibleLine and stickToBottom, which both SetLines and ScrollBy read and
 * change, and the thumb follows through UpdateScrollThumb. Tests often write these fields directly
 * between calls, so the order of the steps in each test matters.
 */
#include "widgets/ScrollTextBox.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Gives "line0" up to "line{count-1}"; a count of zero gives an empty list.
std::vector<std::string> Numbered(int count)
{
    std::vector<std::string> texts;
    for (int i = 0; i < count; ++i)
        texts.push_back("line" + std::to_string(i));
    return texts;
}

// Configured as the locker window's result box. Nothing here measures text, so no display
// is needed.
struct ScrollTextBoxFixture : testing::Test
{
    ScrollTextBoxFixture()
    {
        // A 177 x 120 box at (4, 457) with a 1 px outline gives the global bounds (3, 456, 179,
        // 122) that ShapesAndColours checks.
        box.SetSize(177, 120);
        box.SetPosition(4, 457);
        box.SetBackgroundColor(sf::Color(150, 150, 150, 255));
        box.SetOutlineThickness(1);
        box.SetOutlineColor(sf::Color(80, 80, 80, 255));
        box.SetTextColor(sf::Color(255, 217, 90, 255));
        // Every case below is worked from 7 rows and a wrap width of 22: 8 lines is the first
        // count that shows the bar, and 10 lines let the first visible line run from 0 to 3.
        box.rows = 7;
        box.wrapWidth = 22;
    }

    void Show(int count)
    {
        // texts ends with this call, and the tests then read box.lines, not texts.
        const std::vector<std::string> texts = Numbered(count);
        box.SetLines(&texts);
    }

    ScrollTextBox box;
};

TEST_F(ScrollTextBoxFixture, LinesFromWrappedAndSplitTexts)
{
    struct Case
    {
        const char* name;
        std::vector<std::string> texts;
        std::vector<std::string> lines;
    };
    // The Bob text shows that wrapping breaks only between words: "ring" starts before column 22
    // and ends past it, yet it stays on the first line, which is 26 characters long.
    const Case cases[] = {
        {"line breaks kept, none after the last", {"ab\n  cd\n\n"}, {"ab", "  cd", ""}},
        {"the word that passes 22 still ends the line", {"Bob - Locker 3 - Gold ring of power"}, {"Bob - Locker 3 - Gold ring", "of power"}},
        {"an empty text adds no line", {"a", "", "b"}, {"a", "b"}},
        {"texts in order", {"x y", "z"}, {"x y", "z"}},
        {"nothing", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One box serves every case, so each call must replace the lines the previous case left,
        // not add to them.
        box.SetLines(&c.texts);
        EXPECT_EQ(box.lines, c.lines);
    }
}

TEST_F(ScrollTextBoxFixture, NullTextsEmptyTheBox)
{
    Show(10);
    // Ten lines had shown the bar, so a null pointer must both empty the lines and hide the bar.
    box.SetLines(nullptr);
    EXPECT_TRUE(box.lines.empty());
    EXPECT_FALSE(box.IsScrollBarShown());
}

TEST_F(ScrollTextBoxFixture, ScrollBarShownWithMoreLinesThanRows)
{
    // The bar appears only when the count is greater than rows: 7 lines fill the 7 rows and stay
    // hidden, 8 show it.
    const std::pair<int, bool> cases[] = {{0, false}, {6, false}, {7, false}, {8, true}, {30, true}};
    for (const auto& [count, shown] : cases) {
        SCOPED_TRACE(count);
        Show(count);
        EXPECT_EQ(box.IsScrollBarShown(), shown);
    }
}

TEST_F(ScrollTextBoxFixture, ShapesAndColours)
{
    // The outline adds 1 px on each side: x 4 - 1 = 3 and width 177 + 2 = 179.
    EXPECT_EQ(box.GetGlobalBounds(), sf::FloatRect(3, 456, 179, 122));
    // The track sits flush with the right inner edge: x 165 = 4 + 177 - 16, and it is as tall as
    // the box.
    EXPECT_EQ(box.track.getSize(), sf::Vector2f(16, 120));
    EXPECT_EQ(box.track.getPosition(), sf::Vector2f(165, 457));
    // The thumb is inset 3 px in the track: x 168 = 165 + 3 and y 460 = 457 + 3.
    EXPECT_EQ(box.thumb.getSize(), sf::Vector2f(10, 12));
    EXPECT_EQ(box.thumb.getPosition(), sf::Vector2f(168, 460));
    EXPECT_EQ(box.thumb.getOutlineThickness(), 2.0f);
    EXPECT_EQ(box.thumb.getFillColor(), sf::Color(190, 190, 190));
    EXPECT_EQ(box.lineText.getOutlineThickness(), 1.0f);
    EXPECT_EQ(box.lineText.getFillColor(), sf::Color(255, 217, 90));

    // The thumb's fill comes from the background, 40 brighter per channel and capped at 255 (230
    // gives 255, 100 gives 140), with alpha always 255. The grey 150 gives 190 the same way.
    box.SetBackgroundColor(sf::Color(230, 100, 20, 7));
    EXPECT_EQ(box.thumb.getFillColor(), sf::Color(255, 140, 60, 255));
    EXPECT_EQ(box.background.getFillColor(), sf::Color(230, 100, 20, 7));
}

TEST_F(ScrollTextBoxFixture, ScrollingClampsAndSticksToTheBottom)
{
    struct Case
    {
        const char* name;
        int startLine;
        int scroll;
        int firstLine;
        bool stick;
    };
    // 10 lines in 7 rows: the first visible line runs from 0 to 3.
    const Case cases[] = {
        {"down past the end", 0, -40, 3, true},
        {"down to the end exactly", 0, -3, 3, false},
        {"down one", 0, -1, 1, false},
        {"up past the top", 2, 3, 0, false},
        {"up one", 3, 1, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Show runs first and the start line is written after it, because SetLines on a box stuck
        // to the bottom moves the view to the last line.
        box.stickToBottom = true;
        Show(10);
        box.firstVisibleLine = c.startLine;
        box.ScrollBy(c.scroll);
        EXPECT_EQ(box.firstVisibleLine, c.firstLine);
        EXPECT_EQ(box.stickToBottom, c.stick);
    }
}

TEST_F(ScrollTextBoxFixture, StuckToTheBottomFollowsNewLines)
{
    Show(10);
    box.ScrollBy(-40);
    ASSERT_TRUE(box.stickToBottom);
    Show(12);
    // Stuck to the bottom, 12 lines in 7 rows move the view to 12 - 7 = 5, and the thumb goes to
    // the bottom of its run at 562.
    EXPECT_EQ(box.firstVisibleLine, 5);
    EXPECT_EQ(box.thumb.getPosition().y, 562.0f);

    box.ScrollBy(1);
    EXPECT_FALSE(box.stickToBottom);
    Show(20);
    EXPECT_EQ(box.firstVisibleLine, 4);
}

TEST_F(ScrollTextBoxFixture, ThumbRunsFromTopToBottomOfTheTrack)
{
    // The track's bounds are 122 high, so the thumb runs from y 460 to y 562.
    Show(10);
    struct Case
    {
        int firstLine;
        float thumbY;
    };
    const Case cases[] = {{0, 460.0f}, {1, 460.0f + 102.0f / 3.0f}, {2, 460.0f + 204.0f / 3.0f}, {3, 562.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.firstLine);
        box.firstVisibleLine = c.firstLine;
        // Writing firstVisibleLine does not move the thumb; it moves only when UpdateScrollThumb
        // is called.
        box.UpdateScrollThumb();
        EXPECT_FLOAT_EQ(box.thumb.getPosition().y, c.thumbY);
        EXPECT_EQ(box.thumb.getPosition().x, 168.0f);
    }
}

// A shorter list after scrolling down used to leave the view past its end: an empty box
// whose hidden scroll bar could not bring the lines back.
TEST_F(ScrollTextBoxFixture, RegressionShorterListKeepsTheViewWithinTheLines)
{
    struct Case
    {
        const char* name;
        int newCount;
        int firstLine;
        float thumbY;
    };
    // Scrolled to line 10 of 20 (the thumb's range is 13 lines).
    const Case cases[] = {
        {"still longer than the view", 15, 8, 562.0f},
        {"fits the rows", 7, 0, -1.0f},
        {"fewer lines than rows", 3, 0, -1.0f},
        {"empty", 0, 0, -1.0f},
        {"still reaches past the line", 30, 10, 460.0f + 10.0f / 23.0f * 102.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        box.stickToBottom = false;
        box.firstVisibleLine = 0;
        Show(20);
        box.ScrollBy(-10);
        ASSERT_EQ(box.firstVisibleLine, 10);
        ASSERT_FALSE(box.stickToBottom);
        Show(c.newCount);
        EXPECT_EQ(box.firstVisibleLine, c.firstLine);
        EXPECT_FALSE(box.stickToBottom);
        // A negative thumbY marks a list that fits the rows, where the bar is hidden and the thumb
        // is not checked.
        if (c.thumbY >= 0) {
            EXPECT_FLOAT_EQ(box.thumb.getPosition().y, c.thumbY);
        }
    }
}

TEST_F(ScrollTextBoxFixture, ScrollingAShortListNeverGoesBelowLineZero)
{
    // Three lines in 7 rows have no room to scroll, so neither direction may move the first line
    // away from 0.
    Show(3);
    box.ScrollBy(-5);
    EXPECT_EQ(box.firstVisibleLine, 0);
    box.ScrollBy(5);
    EXPECT_EQ(box.firstVisibleLine, 0);
}

} // namespace
