// Resizing the main window and the notice window as a window manager does it: a series of
// resizes, of which only the settled last one counts.
#include "app/WindowFrames.hpp"
#include "fakes/QuenlowTest.hpp"
#include "platform/SeeThroughWindow.hpp"
#include "platform/WindowState.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

class QuenlowResize : public QuenlowTest
{
protected:
    void Start() override
    {
        QuenlowTest::Start();
        fixture->Pass();
    }

    // Passes for a while without waiting for anything.
    void PassFor(int ms)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (std::chrono::steady_clock::now() < end)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            fixture->Pass(0);
        }
    }
};

TEST_F(QuenlowResize, ASeriesOfResizesEndsInOneRecreationAtTheLastSize)
{
    Quenlow& app = fixture->App();
    app.MainWindow.setPosition({120, 90});
    PassFor(300);
    const sf::Vector2i position = app.MainWindow.getPosition();
    const auto firstHandle = app.MainWindow.getSystemHandle();

    // A drag of the border: each step arrives as a resize before the previous one settled.
    for (const sf::Vector2u size : {sf::Vector2u(520, 460), sf::Vector2u(560, 480), sf::Vector2u(610, 505)})
    {
        app.MainWindow.setSize(size);
        PassFor(100);
        EXPECT_EQ(app.MainWindow.getSystemHandle(), firstHandle) << "re-created in the middle of the drag";
        EXPECT_EQ(app.mainWidth, 502);
    }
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
    PassFor(600);
    EXPECT_EQ(app.MainWindow.getSystemHandle(), secondHandle);
    EXPECT_EQ(app.MainWindow.getPosition(), position);
}

TEST_F(QuenlowResize, NoticeWindowTakesItsNewSizeOnceSettled)
{
    Quenlow& app = fixture->App();
    app.noticeFeed.push_back({"Ann has gained a level", true, 0});
    app.noticeOpen = true;
    app.NoticeWindow.create(sf::VideoMode(300, 370, 32), "Notice Window", sf::Style::None);
    PassFor(300);
    ASSERT_EQ(app.noticeWidth, 300);

    app.NoticeWindow.setSize({320, 380});
    PassFor(100);
    app.NoticeWindow.setSize({340, 400});
    PassFor(100);
    EXPECT_EQ(app.noticeWidth, 300) << "acted on before the size settled";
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
    PassFor(300);
    SegmentList& critsOutline = app.frameSegments[static_cast<std::size_t>(FrameList::CritsOutline)];
    critsOutline.clear();
    PassFor(100);
    ASSERT_TRUE(critsOutline.empty()) << "rebuilt without a resize";

    app.VisibleCritsWindow.setSize({480, 500});
    EXPECT_TRUE(fixture->PassUntil([&] { return !critsOutline.empty(); }));
    // Its drawing keeps the base size: the outline does not follow the window's new size.
    EXPECT_EQ(critsOutline, Outline(400, 450));
    EXPECT_TRUE(app.VisibleCritsWindow.isOpen());
}

} // namespace
