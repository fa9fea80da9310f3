// The drawing pass shows a window again only when its picture would change, when the X server
// lost it, or when the safety interval has passed.
#include "app/MainLayout.hpp"
#include "fakes/CoveringWindow.hpp"
#include "fakes/DisplaySync.hpp"
#include "fakes/ProgramRun.hpp"
#include "fakes/QuenlowTest.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

class FrameSkip : public QuenlowTest
{
protected:
    void Start() override
    {
        QuenlowTest::Start();
        Quenlow& app = App();
        // Only what the test does brings a window's picture back, not the safety interval.
        app.redrawInterval = sf::seconds(3600.0f);
        app.MainWindow.setPosition({100, 50});
        ASSERT_TRUE(fixture->PassUntil([&] { return app.MainWindow.getPosition() == sf::Vector2i(100, 50); }));
        ASSERT_TRUE(Quiet());
    }

    int MainDisplays() { return App().shownFrames[&App().MainWindow].displays; }

    // Passes until the window manager's work on the new window is done and its exposures are
    // taken up, and then the main window stays unshown for five passes in a row; false when it
    // never settles.
    bool Quiet()
    {
        if (!fixture->PassUntilSettled(App().MainWindow))
            return false;
        int quietPasses = 0;
        int last = MainDisplays();
        return fixture->PassUntil([&] {
            quietPasses = MainDisplays() == last ? quietPasses + 1 : 0;
            last = MainDisplays();
            return quietPasses >= 5;
        });
    }
};

TEST_F(FrameSkip, AnUnchangedWindowIsNotShownAgainAndAChangedOneOnce)
{
    Quenlow& app = App();
    const int shown = MainDisplays();
    ASSERT_GT(shown, 0);
    for (int pass = 0; pass < 30; ++pass)
        fixture->Pass(1);
    EXPECT_EQ(MainDisplays(), shown) << "thirty steps without a change show nothing";
    EXPECT_FALSE(app.DrawWindows()) << "a pass that shows nothing says so, so the loop waits";

    app.lockerToggle.setTextureRect(LockerToggleOpenCell);
    fixture->Pass(1);
    EXPECT_EQ(MainDisplays(), shown + 1);
    for (int pass = 0; pass < 5; ++pass)
        fixture->Pass(1);
    EXPECT_EQ(MainDisplays(), shown + 1) << "the changed picture is shown once";

    app.redrawEveryPass = true;
    for (int pass = 0; pass < 3; ++pass)
        EXPECT_TRUE(app.DrawWindows());
    EXPECT_EQ(MainDisplays(), shown + 4) << "the test switch shows every pass";
    app.redrawEveryPass = false;

    // The safety net: an unchanged window is still shown after the interval.
    app.redrawInterval = sf::milliseconds(100);
    EXPECT_TRUE(fixture->PassUntil([&] { return MainDisplays() > shown + 4; }));
}

TEST_F(FrameSkip, AWindowUncoveredByAnotherIsDrawnAgain)
{
    Quenlow& app = App();
    const std::uint64_t main = app.MainWindow.getSystemHandle();
    const sf::Vector2i origin = xtest::ClientOrigin(main);
    const sf::Image before = xtest::CaptureWindow(main);

    // A window of another program over the main window's whole client area.
    auto cover = std::make_unique<xtest::CoveringWindow>(origin, app.MainWindow.getSize());
    // The server hands back no picture for the covered part of a window: it is gone.
    const auto covered = [&] {
        const sf::Image seen = xtest::CaptureWindow(main);
        return seen.getSize() == before.getSize() && seen.getPixel(10, 10) != before.getPixel(10, 10);
    };
    ASSERT_TRUE(fixture->PassUntil(covered)) << "the cover never lay over the main window";
    const int shown = MainDisplays();
    xtest::ServerCaughtUp(); // whatever covering it sent the program waits to be taken up
    for (int pass = 0; pass < 10; ++pass)
        fixture->Pass(0);
    EXPECT_EQ(MainDisplays(), shown) << "being covered loses nothing that must be drawn";

    cover.reset();
    EXPECT_TRUE(fixture->PassUntil([&] { return MainDisplays() > shown; }))
        << "the exposure of the uncovered window brings its picture back";
    bool same = false;
    fixture->PassUntil(
        [&] {
            const sf::Image after = xtest::CaptureWindow(main);
            same = after.getSize() == before.getSize() &&
                std::equal(after.getPixelsPtr(), after.getPixelsPtr() + 4 * after.getSize().x * after.getSize().y,
                    before.getPixelsPtr());
            return same;
        });
    EXPECT_TRUE(same) << "the window shows again what it showed before it was covered";
}

} // namespace
