// A scripted scene with simulated clients, looked at from the X server: at each moment, what the
// windows show while unchanged frames are skipped is what drawing every window anew shows.
#include "LockerWindowDriver.hpp"

#include "fakes/CoveringWindow.hpp"
#include "fakes/DisplaySync.hpp"
#include "fakes/SimClient.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

// A character whose data is complete, so the panel shows it.
void SetCharacter(SimClient& sim, const std::string& name, int age)
{
    const std::vector<std::string> commands = {"set name " + name, "set level 10", "set hitPoints 30",
        "set maxHitPoints 60", "set energyPoints 10", "set maxEnergyPoints 40", "set experience 1600",
        "set classValue 1", "set age " + std::to_string(age), "set stats 0 50"};
    for (const std::string& command : commands)
        sim.Ok(command);
    for (int k = 0; k < 14; ++k)
    {
        sim.Ok("set skills " + std::to_string(k) + " 20");
        sim.Ok("set skillsWithAdditions " + std::to_string(k) + " 22");
    }
}

bool SameImage(const sf::Image& a, const sf::Image& b)
{
    return a.getSize() == b.getSize() &&
        std::equal(a.getPixelsPtr(), a.getPixelsPtr() + 4 * std::size_t{a.getSize().x} * a.getSize().y, b.getPixelsPtr());
}

// Where two pictures of one size first differ, for the failure message.
std::string FirstDifference(const sf::Image& a, const sf::Image& b)
{
    if (a.getSize() != b.getSize())
        return "the sizes differ";
    for (unsigned y = 0; y < a.getSize().y; ++y)
        for (unsigned x = 0; x < a.getSize().x; ++x)
            if (a.getPixel(x, y) != b.getPixel(x, y))
            {
                const sf::Color p = a.getPixel(x, y), q = b.getPixel(x, y);
                return "at (" + std::to_string(x) + ", " + std::to_string(y) + "): " + std::to_string(p.r) + "," +
                    std::to_string(p.g) + "," + std::to_string(p.b) + " instead of " + std::to_string(q.r) + "," +
                    std::to_string(q.g) + "," + std::to_string(q.b);
            }
    return "nowhere";
}

// What the X server shows of a window once every frame shown so far has reached it.
sf::Image SettledCapture(std::uint64_t window)
{
    xtest::ServerCaughtUp();
    return xtest::CaptureWindow(window);
}

struct NamedWindow
{
    std::string name;
    sf::RenderWindow* window;
};

std::vector<NamedWindow> OpenWindows(Quenlow& app)
{
    std::vector<NamedWindow> all = {{"main", &app.MainWindow}, {"locker", &app.LockerWindow},
        {"separate locker", &app.SeparateLockerWindow}, {"sack", &app.SackWindow}, {"pouch", &app.PouchWindow},
        {"belt", &app.BeltWindow}, {"crits", &app.VisibleCritsWindow}, {"notice", &app.NoticeWindow}};
    for (std::size_t k = 0; k < app.CompanionWindow.size(); ++k)
        all.push_back({"companion " + std::to_string(k), &app.CompanionWindow[k]});
    std::vector<NamedWindow> open;
    for (const NamedWindow& w : all)
        if (w.window->isOpen())
            open.push_back(w);
    return open;
}

class FrameSkipScene : public testing::Test
{
protected:
    void SetUp() override
    {
        if (!HasDisplay())
            GTEST_SKIP() << "needs a display";
    }

    Quenlow& App() { return fixture->App(); }

    int Displays(const sf::Window& window) { return App().shownFrames[&window].displays; }

    // Once the window manager has done its work on the windows and what the server sent about
    // them waits in the queues, passes without update steps until two in a row show nothing:
    // the exposures are taken up, as the running loop does at once. False when the windows
    // never settle, as they would not if unchanged frames were shown again.
    bool Quiet()
    {
        Quenlow& app = App();
        if (!xtest::WindowManagerCaughtUp())
            return false;
        int quietPasses = 0;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(PatienceMs);
        while (quietPasses < 2 && std::chrono::steady_clock::now() < deadline)
        {
            app.ProcessEvents();
            quietPasses = app.DrawWindows() ? 0 : quietPasses + 1;
        }
        return quietPasses >= 2;
    }

    // At one moment of the scene: each open window as the skipping left it, then as drawing
    // every window anew shows it. Nothing of the model moves in between.
    void ExpectSkippingShowsTheWholePicture(const std::string& moment)
    {
        SCOPED_TRACE(moment);
        Quenlow& app = App();
        EXPECT_TRUE(Quiet()) << "an unchanged frame is not shown again";
        const std::vector<NamedWindow> windows = OpenWindows(app);
        std::vector<sf::Image> skipping;
        for (const NamedWindow& w : windows)
            skipping.push_back(SettledCapture(w.window->getSystemHandle()));
        app.redrawEveryPass = true;
        EXPECT_TRUE(app.DrawWindows());
        app.redrawEveryPass = false;
        for (std::size_t i = 0; i < windows.size(); ++i)
        {
            const sf::Image redrawn = SettledCapture(windows[i].window->getSystemHandle());
            EXPECT_TRUE(SameImage(skipping[i], redrawn))
                << windows[i].name << " window differs " << FirstDifference(skipping[i], redrawn);
        }
    }

    std::unique_ptr<QuenlowFixture> fixture;
};

TEST_F(FrameSkipScene, WhatSkippingShowsIsWhatDrawingEveryFrameShows)
{
    // No client window: nothing of theirs lies over ours.
    SimClient ann({"--no-window"});
    SimClient bob({"--no-window"});
    ASSERT_TRUE(ann.IsReady() && bob.IsReady());
    SetCharacter(ann, "Ann_x", 5); // very old: its tab blinks
    SetCharacter(bob, "Bob_x", 2);
    fixture = std::make_unique<QuenlowFixture>(StartupOverrides{}, true, std::vector<std::uint32_t>{ann.Pid(), bob.Pid()});
    Quenlow& app = App();
    // Only a change, an exposure or a new window brings a picture back in this scene, never the
    // safety interval: that would hide a frame wrongly skipped.
    app.redrawInterval = sf::seconds(3600.0f);
    app.noticesEnabled = true;
    ASSERT_TRUE(fixture->PassUntil([&] {
        return app.characterTabs.tabs.size() == 2 && app.memoryReader.clients[0].character.maxHitPoints == 60 &&
            app.lockerDatabase.size() == 2;
    }));
    ASSERT_EQ(app.SelectedCharacter(), 0);
    ASSERT_TRUE(app.characterTabs.tabs[0].hasNotice);

    // The locker window at the desktop's top left, the main window at (1000, 0), Ann's
    // companion window beside it.
    LockerWindowDriver driver(*fixture);
    ASSERT_TRUE(driver.Open());
    app.CreateCompanionWindow(0);
    ASSERT_TRUE(fixture->PassUntil([&] { return Displays(app.CompanionWindow[0]) > 0; }));
    // The sack window below the main window.
    ann.Ok("set sack 0 1234");
    app.sackOpen = true;
    app.CreateSackWindow(true);
    app.SackWindow.setPosition({1000, 560});
    ASSERT_TRUE(fixture->PassUntil([&] { return app.SackWindow.getPosition() == sf::Vector2i(1000, 560); }));
    // A client counts changes only once it has been attached for three seconds.
    fixture->Pass(100);
    ExpectSkippingShowsTheWholePicture("two clients shown");

    // Values change in the game: bars, a rising floating text, a flashing tile, a notice line.
    ann.Ok("set hitPoints 25");
    ann.Ok("set stats 0 51");
    bob.Ok("set energyPoints 12");
    fixture->Pass(16);
    ASSERT_FALSE(app.floatingNotices[0].empty());
    ASSERT_TRUE(app.NoticeWindow.isOpen());
    ExpectSkippingShowsTheWholePicture("values changed");
    for (int step = 0; step < 4; ++step)
    {
        fixture->Pass(3);
        ExpectSkippingShowsTheWholePicture("the text rises, the tile fades, step " + std::to_string(step));
    }

    // A code in the sack changes to one of the same width: only the text's string differs.
    ASSERT_EQ(app.memoryReader.clients[0].character.sack[0].code, 1234);
    ann.Ok("set sack 0 1235");
    fixture->Pass(16);
    ASSERT_EQ(app.memoryReader.clients[0].character.sack[0].code, 1235);
    ExpectSkippingShowsTheWholePicture("a code in the sack changed");

    // The tab of the very old character blinks every 31 steps.
    const bool phase = app.characterTabs.blinkPhase;
    ASSERT_TRUE(fixture->PassUntil([&] { return app.characterTabs.blinkPhase != phase; }));
    ExpectSkippingShowsTheWholePicture("the tab blinked");

    // A note typed into the locker window, its caret blinking.
    ASSERT_TRUE(driver.Choose(0, 3));
    ASSERT_TRUE(driver.ClickUntil(LockerWindowDriver::NotesField(), [&] { return app.lockerNotesInput.focused; }));
    ASSERT_TRUE(driver.Focus());
    xtest::PressKey("o");
    xtest::PressKey("k");
    ASSERT_TRUE(fixture->PassUntil([&] { return app.lockerNotesInput.GetText() == "ok"; }));
    ExpectSkippingShowsTheWholePicture("a note typed");
    const bool caret = app.lockerNotesInput.caretVisible;
    ASSERT_TRUE(fixture->PassUntil([&] { return app.lockerNotesInput.caretVisible != caret; }));
    ExpectSkippingShowsTheWholePicture("the caret blinked");

    // The main window dragged by the pointer: it follows, with its red frame.
    const std::uint64_t main = app.MainWindow.getSystemHandle();
    const sf::Vector2i grip = xtest::ClientOrigin(main) + sf::Vector2i(250, 60);
    const sf::Vector2i before = app.MainWindow.getPosition();
    bool dragging = false;
    for (int attempt = 0; attempt < 3 && !dragging; ++attempt)
    {
        xtest::MovePointer(grip.x, grip.y);
        xtest::LeftButton(true);
        dragging = fixture->PassUntilHandled(app.MainWindow) && app.mainDragging;
        if (!dragging)
        {
            xtest::LeftButton(false);
            fixture->Pass(1);
        }
    }
    ASSERT_TRUE(dragging);
    xtest::MovePointer(grip.x - 30, grip.y + 40);
    ASSERT_TRUE(fixture->PassUntil([&] { return app.MainWindow.getPosition() == before + sf::Vector2i(-30, 40); }));
    ExpectSkippingShowsTheWholePicture("the main window dragged");
    xtest::LeftButton(false);
    ASSERT_TRUE(fixture->PassUntil([&] { return !app.mainDragging; }));
    ExpectSkippingShowsTheWholePicture("the drag ended");

    // Another program's window over the main window, then gone: the server drops the covered
    // picture, and only its exposure report brings it back here.
    int shown = 0;
    {
        const sf::Image uncovered = SettledCapture(main);
        const xtest::CoveringWindow cover(xtest::ClientOrigin(main), app.MainWindow.getSize());
        ASSERT_TRUE(fixture->PassUntil([&] { return !SameImage(xtest::CaptureWindow(main), uncovered); }));
        shown = Displays(app.MainWindow);
        fixture->Pass(0);
    }
    // Passes without steps, so no change of the model can stand in for the exposure.
    fixture->PassUntil([&] { return Displays(app.MainWindow) > shown; }, PatienceMs, 0);
    EXPECT_GT(Displays(app.MainWindow), shown) << "the uncovered main window is drawn again";
    ExpectSkippingShowsTheWholePicture("the main window uncovered");

    // Opacity changed: the windows are made anew, see-through.
    app.previousWindowAlpha = app.windowAlpha;
    app.windowAlpha = 0.75f;
    app.RestyleMainWindow();
    app.RebuildWindowFrames();
    app.ApplyOnTop();
    app.previousCompanionAlpha = app.companionAlpha;
    app.companionAlpha = 0.75f;
    app.RestyleCompanionWindow(app.CompanionWindow[0]);
    ASSERT_TRUE(fixture->PassUntil([&] {
        return Displays(app.MainWindow) > 0 && app.MainWindow.getSystemHandle() != main &&
            xtest::ClientOrigin(app.MainWindow.getSystemHandle()).x > 0;
    }));
    ExpectSkippingShowsTheWholePicture("windows made see-through");
    fixture->Pass(16);
    ExpectSkippingShowsTheWholePicture("a read later");
}

} // namespace
