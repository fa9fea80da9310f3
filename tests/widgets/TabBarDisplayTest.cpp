/*
 * Renders a TabBar into an off-screen RenderTexture through TargetCanvas and checks pixels and the
 * bar's shared text object. It covers the nested frame and tab outlines and fills, the darker
 * selected tab, per-tab text colours, and the label alternating with a notice as Update advances
 * the blink. It also checks that label bytes reach the text as Latin-1 characters. Each test needs
 * a display, and the fixture builds the bar with the test font.
 */
#include "widgets/TabBar.hpp"

#include "widgets/WidgetTestUtil.hpp"

#include <SFML/Graphics/RenderTexture.hpp>

#include <gtest/gtest.h>

#include <memory>

namespace {

const sf::Color Grey(150, 150, 150, 255);
const sf::Color Shade(125, 125, 125, 255);
const sf::Color Clear(0, 0, 0, 0);

// Each call makes a new 420 x 60 target cleared to transparent, so pixels the bar leaves alone
// read as Clear. display() runs before copyToImage so the drawing is in the texture that is read
// back.
sf::Image Render(TabBar& bar)
{
    sf::RenderTexture target;
    EXPECT_TRUE(target.create(420, 60));
    TargetCanvas canvas(target);
    target.clear(Clear);
    bar.Draw(canvas);
    target.display();
    return target.getTexture().copyToImage();
}

bool IsRed(sf::Color c) { return c.r > 200 && c.g < 60 && c.b < 60; }
bool IsWhite(sf::Color c) { return c.r > 230 && c.g > 230 && c.b > 230; }

// Counts pixels in the half-open box [left, right) x [top, bottom) that pass test.
int Count(const sf::Image& image, int left, int right, int top, int bottom, bool (*test)(sf::Color))
{
    int count = 0;
    for (int x = left; x < right; ++x)
        for (int y = top; y < bottom; ++y)
            if (test(image.getPixel(static_cast<unsigned int>(x), static_cast<unsigned int>(y))))
                ++count;
    return count;
}

// Tabs 100 x 20 at (6, 10) inside a frame from (2, 6).
struct TabBarDisplayFixture : testing::Test
{
    std::unique_ptr<TabBar> bar;
    void SetUp() override
    {
        REQUIRE_DISPLAY();
        // The frame reaches 4 px past the tab on each side, from (2, 6), 108 x 28.
        bar = std::make_unique<TabBar>(6, 10, 100, 20, Grey, widgettest::TestFont());
    }
};

TEST_F(TabBarDisplayFixture, NewBarDrawsOneUnselectedTabInsideItsFrame)
{
    const sf::Image image = Render(*bar);
    struct Case
    {
        const char* name;
        unsigned int x, y;
        sf::Color color;
    };
    // The frame outline is drawn inward over x 2 and 3, with fill from x 4. The tab's outline lies
    // on its own first and last columns, 6 and 105. The frame ends before x 110 and before y 34 =
    // 6 + 28.
    const Case cases[] = {
        {"left of the frame", 1, 20, Clear},
        {"frame outline, drawn inside", 2, 20, Shade},
        {"frame fill", 4, 20, Grey},
        {"tab outline", 6, 20, Shade},
        {"tab fill", 10, 20, Grey},
        {"tab outline at the right", 105, 20, Shade},
        {"frame fill right of the tab", 107, 20, Grey},
        {"right of the frame", 110, 20, Clear},
        {"below the frame", 20, 34, Clear},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(image.getPixel(c.x, c.y), c.color);
    }
    // Its label "0" is centred on the tab.
    EXPECT_EQ(bar->text.getPosition(), sf::Vector2f(56, 20));
    EXPECT_EQ(bar->text.getString(), "0");
}

TEST_F(TabBarDisplayFixture, SelectedTabIsDarkerWithABlackOutline)
{
    bar->SetTabs("Ann,Bob");
    // SetTabs leaves the bounds and frame to the owner, so both are widened here to take two tabs.
    bar->bounds.width = 200;
    bar->frame.setSize(sf::Vector2f(208, 28));
    // x 150 lies in the second tab, 106 to 205.
    bar->HandleEvent(widgettest::MousePress(sf::Mouse::Left), 150, 15);
    const sf::Image image = Render(*bar);
    // The first tab keeps the plain grey fill and outline. The selected tab's fill turns to the
    // Shade grey at x 110, and its edges at x 106 and (205, 28) are black.
    EXPECT_EQ(image.getPixel(10, 12), Grey);
    EXPECT_EQ(image.getPixel(6, 12), Shade);
    EXPECT_EQ(image.getPixel(110, 12), Shade);
    EXPECT_EQ(image.getPixel(106, 12), sf::Color::Black);
    EXPECT_EQ(image.getPixel(205, 28), sf::Color::Black);
}

TEST_F(TabBarDisplayFixture, OwnTextColourDoesNotLeakToTheNextTab)
{
    bar->SetTabs("HHH,HHH,HHH");
    bar->tabs[0].hasOwnTextColor = true;
    bar->tabs[0].textColor = sf::Color(255, 0, 0);
    bar->tabs[2].hasOwnTextColor = true;
    bar->tabs[2].textColor = sf::Color(255, 0, 0);
    const sf::Image image = Render(*bar);
    // The regions are the insides of the three tabs, x 8-104, 108-204 and 208-304, over rows 12 to
    // 28. The middle tab must draw white between two red ones.
    EXPECT_GT(Count(image, 8, 104, 12, 28, IsRed), 0);
    EXPECT_EQ(Count(image, 8, 104, 12, 28, IsWhite), 0);
    EXPECT_EQ(Count(image, 108, 204, 12, 28, IsRed), 0);
    EXPECT_GT(Count(image, 108, 204, 12, 28, IsWhite), 0);
    EXPECT_GT(Count(image, 208, 304, 12, 28, IsRed), 0);
    // The last tab drawn was red, yet the shared text ends white, so each own colour is undone
    // after its tab.
    EXPECT_EQ(bar->text.getFillColor(), sf::Color::White);
}

TEST_F(TabBarDisplayFixture, NoticeAlternatesWithTheLabelEvery31Steps)
{
    bar->SetTabs("Ann,Bob,Cy");
    bar->SetTabNotice(2, "Is Ancient");
    sf::RenderTexture target;
    ASSERT_TRUE(target.create(320, 40));
    TargetCanvas canvas(target);
    struct Step
    {
        int updates; // total updates so far
        const char* shown;
    };
    const Step steps[] = {{0, "Cy"}, {30, "Cy"}, {31, "Is Ancient"}, {61, "Is Ancient"}, {62, "Cy"}, {93, "Is Ancient"}};
    int done = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.updates);
        // done carries over between steps, so the updates add up to the step's total.
        for (; done < s.updates; ++done)
            bar->Update(sf::Vector2i(0, 0));
        bar->Draw(canvas);
        // The one text object holds the last tab's string after drawing.
        EXPECT_EQ(bar->text.getString(), s.shown);
        // 256 = 6 + 2 x 100 + 50, the centre of the third tab.
        EXPECT_EQ(bar->text.getPosition(), sf::Vector2f(256, 20));
    }

    // Tabs without a notice always show their label.
    bar->SetTabs("Ann,Bob");
    // blinkPhase is forced to the notice phase, yet tabs without a notice still draw their label.
    bar->blinkPhase = true;
    bar->Draw(canvas);
    EXPECT_EQ(bar->text.getString(), "Bob");
}

TEST_F(TabBarDisplayFixture, LabelsAreDrawnAsLatin1)
{
    // The single byte 0xF6 must reach the text as one character with code 0xF6, not be read as
    // UTF-8.
    bar->SetTabs("J\xf6rg");
    sf::RenderTexture target;
    ASSERT_TRUE(target.create(120, 40));
    TargetCanvas canvas(target);
    bar->Draw(canvas);
    const sf::String shown = bar->text.getString();
    ASSERT_EQ(shown.getSize(), 4u);
    EXPECT_EQ(shown[1], 0xF6u);
}

} // namespace
