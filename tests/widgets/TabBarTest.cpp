/*
 * Tests the tab bar's state without drawing anything, using an unloaded font. It covers how
 * SetTabs splits labels and what it resets, how presses and touches hit tabs through bounds and
 * the tab width, the exact lines touches write to standard output, the blink timer that Update
 * advances, and notices. CaptureStdout swaps std::cout's buffer for its own while it lives, so
 * tests scope it tightly. VisibleCellSpan, the function that picks which tabs a view shows, is
 * tested at the end.
 */
#include "widgets/TabBar.hpp"

#include "widgets/TimePerFrame.hpp"
#include "widgets/VisibleText.hpp"
#include "widgets/WidgetTestUtil.hpp"

#include <gtest/gtest.h>

#include <iostream>
#include <sstream>

namespace {

using widgettest::MousePress;
using widgettest::Touch;

// Collects what the tab bar writes to standard output while it lives.
class CaptureStdout
{
public:
    // buffer is declared before old, so it is built before this initializer hands its rdbuf to
    // cout.
    CaptureStdout() : old(std::cout.rdbuf(buffer.rdbuf())) {}
    // Puts the saved buffer back, so output after the capture ends goes to the real stream.
    ~CaptureStdout() { std::cout.rdbuf(old); }
    std::string Text() const { return buffer.str(); }

private:
    std::ostringstream buffer;
    std::streambuf* old;
};

std::vector<std::string> Labels(const TabBar& bar)
{
    std::vector<std::string> labels;
    for (const Tab& tab : bar.tabs)
        labels.push_back(tab.label);
    return labels;
}

std::vector<bool> SelectedFlags(const TabBar& bar)
{
    std::vector<bool> flags;
    for (const Tab& tab : bar.tabs)
        flags.push_back(tab.selected);
    return flags;
}

// Tabs 100 x 20 from x = 6, as the character tabs stand.
struct TabBarFixture : testing::Test
{
    sf::Font font;
    // font is declared first, so it exists before bar's initializer uses it.
    TabBar bar{6, 388, 100, 20, sf::Color(150, 150, 150), font};
};

TEST_F(TabBarFixture, NewBarHasOneUnselectedTabZero)
{
    EXPECT_EQ(Labels(bar), std::vector<std::string>{"0"});
    EXPECT_EQ(bar.tabCount, 1);
    EXPECT_EQ(bar.selectedIndex, -1);
    EXPECT_EQ(bar.rightClickedIndex, -1);
    EXPECT_FALSE(bar.tabs[0].selected);
    EXPECT_FALSE(bar.tabs[0].hasNotice);
    EXPECT_FALSE(bar.tabs[0].hasOwnTextColor);
    EXPECT_EQ(bar.tabs[0].textColor, sf::Color(0, 0, 0, 255));
    EXPECT_EQ(bar.bounds, sf::IntRect(6, 388, 100, 20));
    // The frame reaches 4 px past the bounds on each side, (6 - 4, 388 - 4) and 100 + 8 by 20 + 8,
    // with its outline drawn 2 px inward.
    EXPECT_EQ(bar.frame.getPosition(), sf::Vector2f(2, 384));
    EXPECT_EQ(bar.frame.getSize(), sf::Vector2f(108, 28));
    EXPECT_EQ(bar.frame.getOutlineThickness(), -2.0f);
    EXPECT_EQ(bar.frame.getOutlineColor(), sf::Color(125, 125, 125));
    EXPECT_EQ(bar.text.getCharacterSize(), 14u);
}

TEST_F(TabBarFixture, SetTabsCutsTheLabelsAtCommas)
{
    struct Case
    {
        std::string labels;
        std::vector<std::string> tabs;
    };
    const Case cases[] = {
        {"Ann,Bob,Cid", {"Ann", "Bob", "Cid"}},
        {"Ann,Bob,", {"Ann", "Bob"}},
        {"", {}},
        {"Solo", {"Solo"}},
        {",x", {"", "x"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.labels);
        // SetTabs must reset rightClickedIndex to -1 but leave selectedIndex as it was, even at 1
        // with zero tabs.
        bar.selectedIndex = 1;
        bar.rightClickedIndex = 2;
        bar.SetTabs(c.labels);
        EXPECT_EQ(Labels(bar), c.tabs);
        EXPECT_EQ(bar.tabCount, static_cast<int>(c.tabs.size()));
        // The bounds grow to 100 px per tab, so an empty list gives width 0.
        EXPECT_EQ(bar.bounds.width, 100 * static_cast<int>(c.tabs.size()));
        EXPECT_EQ(bar.rightClickedIndex, -1);
        // The owner sets the selection again; the index survives the rebuild.
        EXPECT_EQ(bar.selectedIndex, 1);
        for (const Tab& tab : bar.tabs)
            EXPECT_FALSE(tab.selected || tab.hasNotice);
        // The frame is the owner's to size.
        EXPECT_EQ(bar.frame.getSize(), sf::Vector2f(108, 28));
    }
}

TEST_F(TabBarFixture, LeftPressSelectsTheTabUnderThePointer)
{
    bar.SetTabs("Ann,Bob,Cid");
    struct Case
    {
        const char* name;
        sf::Mouse::Button button;
        int mouseX, mouseY;
        bool used;
        int selectedIndex;
        int rightClickedIndex;
        std::vector<bool> selected;
    };
    // Tabs at x 6..105, 106..205, 206..305; rows 388..407.
    const Case cases[] = {
        {"first pixel of the second tab", sf::Mouse::Left, 106, 388, true, 1, -1, {false, true, false}},
        {"last pixel of the second tab", sf::Mouse::Left, 205, 407, true, 1, -1, {false, true, false}},
        {"first pixel of the bar", sf::Mouse::Left, 6, 400, true, 0, -1, {true, false, false}},
        {"last pixel of the bar", sf::Mouse::Left, 305, 400, true, 2, -1, {false, false, true}},
        {"right edge of the bar", sf::Mouse::Left, 306, 400, false, -1, -1, {false, false, false}},
        {"left of the bar", sf::Mouse::Left, 5, 400, false, -1, -1, {false, false, false}},
        {"above the bar", sf::Mouse::Left, 50, 387, false, -1, -1, {false, false, false}},
        {"below the bar", sf::Mouse::Left, 50, 408, false, -1, -1, {false, false, false}},
        {"right press records the tab only", sf::Mouse::Right, 250, 390, true, -1, 2, {false, false, false}},
        {"right press outside", sf::Mouse::Right, 306, 390, false, -1, -1, {false, false, false}},
        {"middle press", sf::Mouse::Middle, 150, 390, false, -1, -1, {false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Rebuilding clears the tab flags and rightClickedIndex, but selectedIndex survives
        // SetTabs, so it is reset by hand.
        bar.SetTabs("Ann,Bob,Cid");
        bar.selectedIndex = -1;
        EXPECT_EQ(bar.HandleEvent(MousePress(c.button), c.mouseX, c.mouseY), c.used);
        EXPECT_EQ(bar.selectedIndex, c.selectedIndex);
        EXPECT_EQ(bar.rightClickedIndex, c.rightClickedIndex);
        EXPECT_EQ(SelectedFlags(bar), c.selected);
    }
}

TEST_F(TabBarFixture, RightPressKeepsTheSelection)
{
    bar.SetTabs("Ann,Bob,Cid");
    ASSERT_TRUE(bar.HandleEvent(MousePress(sf::Mouse::Left), 20, 390));
    ASSERT_TRUE(bar.HandleEvent(MousePress(sf::Mouse::Right), 120, 390));
    EXPECT_EQ(bar.selectedIndex, 0);
    EXPECT_EQ(bar.rightClickedIndex, 1);
    EXPECT_EQ(SelectedFlags(bar), (std::vector<bool>{true, false, false}));
}

TEST_F(TabBarFixture, PressPastTheLastTabClearsTabsButKeepsTheIndex)
{
    bar.SetTabs("Ann,Bob");
    bar.HandleEvent(MousePress(sf::Mouse::Left), 120, 390);
    // x 120 is in the second tab.
    ASSERT_EQ(bar.selectedIndex, 1);
    // The owner may leave the bounds wider than the row of tabs.
    bar.bounds.width = 400;
    // (350 - 6) / 100 = 3 is past the last tab. The press is inside the bounds, so it is used and
    // every tab's flag is cleared, yet selectedIndex stays at 1.
    EXPECT_TRUE(bar.HandleEvent(MousePress(sf::Mouse::Left), 350, 390));
    EXPECT_EQ(bar.selectedIndex, 1);
    EXPECT_EQ(SelectedFlags(bar), (std::vector<bool>{false, false}));
}

TEST_F(TabBarFixture, TouchesWriteTheirConsoleLine)
{
    struct Case
    {
        const char* name;
        std::string labels;
        sf::Event event;
        bool used;
        int selectedIndex;
        std::string output;
    };
    // The mouse position passed below, (150, 395), is inside the bar, yet the touch at x 400
    // misses: touches use their own coordinates. Only a touch inside the bar ends its line with a
    // newline. Finger 1 is ignored and writes nothing.
    const Case cases[] = {
        {"finger 0 on the second tab", "Ann,Bob,Cid", Touch(0, 150, 395), true, 1,
            "Touched at 150, 395. Is in bounds. . index is 1 tab matching index found!\n"},
        {"finger 0 outside the bar", "Ann,Bob,Cid", Touch(0, 400, 395), false, -1, "Touched at 400, 395"},
        {"finger 0 on the right edge", "Ann,Bob,Cid", Touch(0, 306, 395), false, -1, "Touched at 306, 395"},
        {"finger 1 inside", "Ann,Bob,Cid", Touch(1, 150, 395), false, -1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bar.SetTabs(c.labels);
        bar.selectedIndex = -1;
        bool used = false;
        std::string output;
        {
            CaptureStdout capture;
            used = bar.HandleEvent(c.event, 150, 395);
            output = capture.Text();
        }
        EXPECT_EQ(used, c.used);
        EXPECT_EQ(bar.selectedIndex, c.selectedIndex);
        EXPECT_EQ(output, c.output);
    }
}

TEST_F(TabBarFixture, TouchOnAnEmptyBarSaysSo)
{
    bar.SetTabs("");
    // The tab list is empty but the bounds are widened, so x 10 gives index (10 - 6) / 100 = 0,
    // where no tab exists.
    bar.bounds.width = 100;
    CaptureStdout capture;
    EXPECT_TRUE(bar.HandleEvent(Touch(0, 10, 390), -1, -1));
    EXPECT_EQ(capture.Text(), "Touched at 10, 390. Is in bounds. . index is 0 but it is empty! HaHa\n");
}

TEST(TabBar, ZeroTabWidthHitsNoTab)
{
    // Dividing by a zero tab width would end the program; a press then finds no tab.
    sf::Font font;
    TabBar bar(6, 388, 0, 20, sf::Color(150, 150, 150), font);
    bar.SetTabs("Ann,Bob");
    bar.selectedIndex = 1;
    bar.tabs[1].selected = true;
    // Only bounds the owner widened can be hit at all.
    bar.bounds.width = 200;

    // With zero width no index is worked out. The press is still used and clears the tab flags,
    // but selectedIndex stays at 1.
    EXPECT_TRUE(bar.HandleEvent(MousePress(sf::Mouse::Left), 50, 390));
    EXPECT_EQ(bar.selectedIndex, 1);
    EXPECT_EQ(SelectedFlags(bar), (std::vector<bool>{false, false}));

    bar.rightClickedIndex = 0;
    EXPECT_TRUE(bar.HandleEvent(MousePress(sf::Mouse::Right), 50, 390));
    // A right press with no tab found stores -1 over the earlier 0.
    EXPECT_EQ(bar.rightClickedIndex, -1);

    CaptureStdout capture;
    EXPECT_TRUE(bar.HandleEvent(Touch(0, 50, 390), -1, -1));
    EXPECT_EQ(capture.Text(), "Touched at 50, 390. Is in bounds. . index is -1");
    EXPECT_EQ(bar.selectedIndex, 1);
}

// 30 updates give 30 x 33,333 = 999,990 us, short of a second, so there is no flip. The 31st
// update passes a second, flips the phase and sets the timer back to zero rather than keeping the
// remainder.
TEST_F(TabBarFixture, BlinkPhaseFlipsEveryThirtyFirstStep)
{
    // 30 steps of 33,333 us are just under a second.
    const sf::Vector2i mouse(0, 0);
    for (int step = 1; step <= 30; ++step)
        bar.Update(mouse);
    EXPECT_FALSE(bar.blinkPhase);
    EXPECT_EQ(bar.blinkTimer, sf::microseconds(999990));
    bar.Update(mouse);
    EXPECT_TRUE(bar.blinkPhase);
    EXPECT_EQ(bar.blinkTimer, sf::Time::Zero);
    for (int step = 1; step <= 30; ++step)
        bar.Update(mouse);
    EXPECT_TRUE(bar.blinkPhase);
    bar.Update(mouse);
    EXPECT_FALSE(bar.blinkPhase);
}

TEST_F(TabBarFixture, SetTabNoticeIgnoresIndicesOutsideTheTabs)
{
    bar.SetTabs("Ann,Bob,Cid");
    // -1, one past the last tab and far past it are all ignored, leaving every tab without a
    // notice.
    for (int index : {-1, 3, 100}) {
        bar.SetTabNotice(index, "Is Old");
        for (const Tab& tab : bar.tabs)
            EXPECT_FALSE(tab.hasNotice) << index;
    }
    bar.SetTabNotice(2, "Is Ancient");
    EXPECT_TRUE(bar.tabs[2].hasNotice);
    EXPECT_EQ(bar.tabs[2].noticeText, "Is Ancient");
    EXPECT_FALSE(bar.tabs[1].hasNotice);
    // A notice lasts until the tabs are replaced.
    bar.SetTabs("Ann,Bob,Cid");
    EXPECT_FALSE(bar.tabs[2].hasNotice);
}

} // namespace

namespace {

// Only the tabs the view shows are drawn: a row of eight 100 px tabs from x = 5 in a window
// 502 px wide shows five of them.
TEST(VisibleCellSpan, TabsWhollyOrPartlyInsideTheViewOnly)
{
    const struct
    {
        const char* name;
        int x, tabWidth, tabCount;
        float left, right;
        int first, last;
    } cases[] = {
        {"eight tabs, default window", 5, 100, 8, 0.0f, 502.0f, 0, 5},
        {"a tab starting at the right edge is not seen", 2, 100, 8, 0.0f, 502.0f, 0, 5},
        {"one pixel of a tab is seen", 3, 100, 8, 0.0f, 504.0f, 0, 6},
        {"fewer tabs than fit", 5, 100, 3, 0.0f, 502.0f, 0, 3},
        {"a view scrolled right skips the tabs left of it", 5, 100, 8, 205.0f, 707.0f, 2, 8},
        {"a tab ending at the left edge is not seen", 5, 100, 8, 105.0f, 300.0f, 1, 3},
        {"a row wholly right of the view", 600, 100, 4, 0.0f, 502.0f, 0, 0},
        {"no tabs", 5, 100, 0, 0.0f, 502.0f, 0, 0},
        {"no width", 5, 0, 4, 0.0f, 502.0f, 0, 0},
    };
    for (const auto& c : cases)
    {
        // first is inclusive and last exclusive: with tabs from x 5, tab 4 spans 405-505 and is
        // partly seen, while tab 5 starts at 505, past 502, so last is 5. A tab that starts
        // exactly at the right edge, or ends exactly at the left edge, is not seen, and an empty
        // span is (0, 0).
        const CellSpan span = VisibleCellSpan(c.x, c.tabWidth, c.tabCount, c.left, c.right);
        EXPECT_EQ(span.first, c.first) << c.name;
        EXPECT_EQ(span.last, c.last) << c.name;
    }
}

} // namespace
