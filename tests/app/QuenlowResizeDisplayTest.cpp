// Resizing the main window and the notice window as a window manager does it: a series of
// resizes, of which only the settled last one counts.
#include "app/WindowFrames.hpp"
#include "fakes/QuenlowTest.hpp"
#include "platform/SeeThroughWindow.hpp"
#include "platform/WindowState.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

namespace {

class QuenlowResize : public QuenlowTest
{
protected:
    void Start() override
    {
        QuenlowTest::Start();
        fixture->Pass();
    }

    // A player's drag of a window's border holds a mouse button from start to end; it is held
    // here on the bare desktop, where it presses nothing of ours.
    void HoldButton(bool held)
    {
        xtest::MovePointer(1915, 1075);
        xtest::LeftButton(held);
    }

    // Resizes the window as one step of a drag and passes without update steps until the
    // program has taken up the window manager's report of the new size; false when the window
    // never reached it or was made anew meanwhile.
    bool DragStep(sf::RenderWindow& window, sf::Vector2u size)
    {
        const auto handle = window.getSystemHandle();
        window.setSize(size);
        return fixture->PassUntil([&] { return window.getSize() == size; }, PatienceMs, 0) &&
            window.getSystemHandle() == handle && fixture->PassUntilHandled(window, 0);
    }
};

TEST_F(QuenlowResize, ASeriesOfResizesEndsInOneRecreationAtTheLastSize)
{
    Quenlow& app = fixture->App();
    app.MainWindow.setPosition({120, 90});
    ASSERT_TRUE(fixture->PassUntil([&] { return app.MainWindow.getPosition() == sf::Vector2i(120, 90); }, PatienceMs, 0));
    ASSERT_TRUE(fixture->PassUntilSettled(app.MainWindow));
    const sf::Vector2i position = app.MainWindow.getPosition();
    const auto firstHandle = app.MainWindow.getSystemHandle();

    // A drag of the border: each step arrives as a resize while the button is still held.
    HoldButton(true);
    for (const sf::Vector2u size : {sf::Vector2u(520, 460), sf::Vector2u(560, 480), sf::Vector2u(610, 505)})
    {
        EXPECT_TRUE(DragStep(app.MainWindow, size)) << "the step was not taken up";
        EXPECT_EQ(app.MainWindow.getSystemHandle(), firstHandle) << "re-created in the middle of the drag";
        EXPECT_EQ(app.mainWidth, 502);
    }
    HoldButton(false);
    ASSERT_TRUE(fixture->PassUntil([&] { return app.MainWindow.getSystemHandle() != firstHandle; }));
    const auto secondHandle = app.MainWindow.getSystemHandle();
    EXPECT_EQ(app.mainWidth, 610);
    EXPECT_EQ(app.mainHeight, 505);
    EXPECT_EQ(app.MainWindow.getSize(), sf::Vector2u(610, 505));
    EXPECT_EQ(app.sizeOverride.first, 610);
    EXPECT_EQ(app.sizeOverride.second, 505);
    EXPECT_EQ(app.positionOverride.first, position.x);
    EXPECT_EQ(app.positionOverride.second, position.y);

    // The new window reports its own size: no change, so it stays the one window, where it was.
    ASSERT_TRUE(fixture->PassUntilSettled(app.MainWindow));
    ASSERT_TRUE(fixture->PassUntil([&] { return !app.mainResize.Waiting(); }, PatienceMs, 0));
    EXPECT_EQ(app.MainWindow.getSystemHandle(), secondHandle);
    EXPECT_EQ(app.MainWindow.getPosition(), position);
}

TEST_F(QuenlowResize, NoticeWindowTakesItsNewSizeOnceSettled)
{
    Quenlow& app = fixture->App();
    app.noticeFeed.push_back({"Ann has gained a level", true, 0});
    app.noticeOpen = true;
    app.NoticeWindow.create(sf::VideoMode(300, 370, 32), "Notice Window", sf::Style::None);
    ASSERT_TRUE(fixture->PassUntilSettled(app.NoticeWindow));
    ASSERT_EQ(app.noticeWidth, 300);

    HoldButton(true);
    EXPECT_TRUE(DragStep(app.NoticeWindow, {320, 380}));
    EXPECT_TRUE(DragStep(app.NoticeWindow, {340, 400}));
    EXPECT_EQ(app.noticeWidth, 300) << "acted on before the size settled";
    HoldButton(false);
    EXPECT_TRUE(fixture->PassUntil([&] { return app.noticeWidth == 340; }));
    EXPECT_EQ(app.noticeHeight, 400);
    EXPECT_EQ(app.noticeWindowPosition, app.NoticeWindow.getPosition());

    // Made anew as it always is: named, see-through, on top, and its outline at the new size.
    EXPECT_TRUE(fixture->PassUntil([&] { return app.NoticeWindow.getSize() == sf::Vector2u(340, 400); }));
    EXPECT_EQ(xtest::WindowTitle(app.NoticeWindow.getSystemHandle()), "Notice Window");
    EXPECT_TRUE(platform::HasAlphaVisual(app.NoticeWindow));
    EXPECT_TRUE(fixture->PassUntil([&] { return platform::IsKeptAbove(app.NoticeWindow); }));
    EXPECT_EQ(Frame(app.frameSegments, FrameList::NoticeOutline), Outline(340, 400));
}

TEST_F(QuenlowResize, VisibleCritsWindowResizeRebuildsTheOutlines)
{
    Quenlow& app = fixture->App();
    app.critsOpen = true;
    app.CreateVisibleCritsWindow(true);
    ASSERT_TRUE(fixture->PassUntilSettled(app.VisibleCritsWindow));
    SegmentList& critsOutline = app.frameSegments[static_cast<std::size_t>(FrameList::CritsOutline)];
    critsOutline.clear();
    ASSERT_TRUE(fixture->PassUntilHandled(app.VisibleCritsWindow, 0));
    ASSERT_TRUE(critsOutline.empty()) << "rebuilt without a resize";

    app.VisibleCritsWindow.setSize({480, 500});
    EXPECT_TRUE(fixture->PassUntil([&] { return !critsOutline.empty(); }));
    // Its drawing keeps the base size: the outline does not follow the window's new size.
    EXPECT_EQ(critsOutline, Outline(400, 450));
    EXPECT_TRUE(app.VisibleCritsWindow.isOpen());
}

struct BarPlaces
{
    sf::Vector2i hitPoints, energy, experience;
    bool operator==(const BarPlaces&) const = default;
};

void PrintTo(const BarPlaces& bars, std::ostream* out)
{
    const auto put = [out](sf::Vector2i at) { *out << "(" << at.x << ", " << at.y << ")"; };
    put(bars.hitPoints);
    *out << " ";
    put(bars.energy);
    *out << " ";
    put(bars.experience);
}

BarPlaces Bars(const Quenlow& app)
{
    return {{app.hitPointBar.x, app.hitPointBar.y}, {app.energyBar.x, app.energyBar.y},
        {app.experienceBar.x, app.experienceBar.y}};
}

// A window started at a size shows its bars where a resize to that size puts them, beside the
// icons at the right, not at the default width's places over the panel's lines.
TEST_F(QuenlowResize, AStartSizeLaysTheBarsOutAsAResizeToItDoes)
{
    const sf::Vector2u size(806, 452);
    Quenlow& resized = fixture->App();
    ASSERT_TRUE(fixture->PassUntilSettled(resized.MainWindow));
    const auto firstHandle = resized.MainWindow.getSystemHandle();
    resized.MainWindow.setSize(size);
    ASSERT_TRUE(fixture->PassUntil([&] { return resized.MainWindow.getSystemHandle() != firstHandle; }))
        << "the resize was never taken up";
    ASSERT_EQ(resized.mainWidth, 806);
    const BarPlaces afterResize = Bars(resized);
    EXPECT_EQ(afterResize.hitPoints.x, 806 - 122);
    fixture.reset();

    StartupOverrides overrides{};
    overrides[1] = {true, static_cast<int>(size.x), static_cast<int>(size.y)};
    fixture = std::make_unique<QuenlowFixture>(overrides);
    Quenlow& started = fixture->App();
    ASSERT_EQ(started.MainWindow.getSize(), size);
    EXPECT_EQ(Bars(started), afterResize);
    // And there they stay while the program runs.
    for (int pass = 0; pass < 10; ++pass)
        fixture->Pass();
    EXPECT_EQ(Bars(started), afterResize);
}

} // namespace
