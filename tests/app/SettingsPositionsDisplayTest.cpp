#include "SubWindowKinds.hpp"
#include "app/ConfigRecord.hpp"
#include "app/WindowPlacement.hpp"
#include "fakes/DisplaySync.hpp"
#include "fakes/PipeTrap.hpp"
#include "fakes/ProgramRun.hpp"
#include "fakes/QuenlowFixture.hpp"
#include "fakes/ScreenMonitors.hpp"
#include "platform/Monitors.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace {

void WriteSettings(const SettingsRecord& record)
{
    const std::vector<std::uint8_t> bytes = ToTextLineEnds(EncodeSettings(record));
    std::ofstream out("Data/Config.cfg", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

SettingsRecord ReadSettings(const SettingsRecord& defaults)
{
    std::ifstream in("Data/Config.cfg", std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    return DecodeSettings(FromTextLineEnds(bytes), defaults);
}

std::string OffDesktopLine(const std::string& window, int x, int y)
{
    return "Stored " + window + " position " + std::to_string(x) + ", " + std::to_string(y) +
           " is off the desktop; using the default position\n";
}

std::string MovedLine(const std::string& window, sf::Vector2i stored, sf::Vector2i place)
{
    return "Stored " + window + " position " + std::to_string(stored.x) + ", " + std::to_string(stored.y) +
           " reaches past the edge of its monitor; moved to " + std::to_string(place.x) + ", " +
           std::to_string(place.y) + "\n";
}

// The main window's size with the window manager's frame: its place is the frame's corner.
sf::Vector2i FramedMainSize(const Quenlow& app)
{
    const xtest::Frame frame = xtest::FrameOf(app.MainWindow.getSystemHandle());
    return {app.mainWidth + frame.left + frame.right, app.mainHeight + frame.top + frame.bottom};
}

TEST(SettingsPositionsDisplay, PositionsOffTheDesktopGiveWayToTheDefaults)
{
    if (!HasDisplay())
        GTEST_SKIP() << "needs a display";
    QuenlowFixture fixture;
    Quenlow& app = fixture.App();
    const int right = app.desktopRight;
    const int bottom = app.desktopBottom;
    app.MainWindow.setPosition({200, 150});
    ASSERT_TRUE(fixture.PassUntil([&] { return app.MainWindow.getPosition() == sf::Vector2i(200, 150); }));

    // Saved on a larger monitor layout, or damaged.
    SettingsRecord record = DefaultSettings(right, bottom);
    record.mainPosition = {right + 200, 40};
    record.noticePosition = {-2000, 50};
    record.lockerPosition = {right - 50, bottom - 43}; // 50 x 43 px of it would show
    record.separateLockerPosition = {10, bottom + 500};
    WriteSettings(record);
    testing::internal::CaptureStdout();
    app.LoadConfig();
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
        "Main window pos: " + std::to_string(right + 200) + ", 40\n" + OffDesktopLine("main window", right + 200, 40) +
            OffDesktopLine("notice window", -2000, 50) + OffDesktopLine("locker window", right - 50, bottom - 43) +
            OffDesktopLine("separate locker window", 10, bottom + 500));
    EXPECT_EQ(app.noticeWindowPosition, DefaultNoticePosition(right, bottom));
    EXPECT_EQ(app.lockerWindowPosition, sf::Vector2i(0, 0)); // opens beside the main window
    EXPECT_EQ(app.separateLockerPosition, sf::Vector2i(0, 0));
    fixture.Pass();
    // A move asked for by mistake would have been carried out by now.
    ASSERT_TRUE(xtest::WindowManagerCaughtUp());
    EXPECT_EQ(app.MainWindow.getPosition(), sf::Vector2i(200, 150)); // where it was made

    // Positions that keep enough of the window on the desktop are used: exactly where the whole
    // window shows, else moved just far enough that it does.
    record.mainPosition = {1000, 500};
    record.noticePosition = {right - 100, 10};
    record.lockerPosition = {-600, 30};
    record.separateLockerPosition = {right - 64, bottom - 32};
    WriteSettings(record);
    testing::internal::CaptureStdout();
    app.LoadConfig();
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
        "Main window pos: 1000, 500\n" + MovedLine("notice window", {right - 100, 10}, {right - 300, 10}) +
            MovedLine("locker window", {-600, 30}, {0, 30}) +
            MovedLine("separate locker window", {right - 64, bottom - 32}, {right - 266, bottom - 620}));
    EXPECT_EQ(app.noticeWindowPosition, sf::Vector2i(right - 300, 10));
    EXPECT_EQ(app.lockerWindowPosition, sf::Vector2i(0, 30));
    EXPECT_EQ(app.separateLockerPosition, sf::Vector2i(right - 266, bottom - 620));
    EXPECT_TRUE(fixture.PassUntil([&] { return app.MainWindow.getPosition() == sf::Vector2i(1000, 500); }));
}

// Each monitor counts by itself: a window whose strip lies in the corner of the screen that
// neither of two unequal monitors shows is off the desktop, one on the smaller monitor in place.
TEST(SettingsPositionsDisplay, PositionsAreCheckedAgainstEachMonitor)
{
    if (!HasDisplay())
        GTEST_SKIP() << "needs a display";
    const std::vector<sf::IntRect>& layout = xtest::UnequalMonitors;
    xtest::ScreenMonitors monitors(layout);
    ASSERT_TRUE(monitors.IsSet());
    ASSERT_EQ(platform::Monitors(), layout);
    QuenlowFixture fixture;
    Quenlow& app = fixture.App();
    app.MainWindow.setPosition({200, 150});
    ASSERT_TRUE(fixture.PassUntil([&] { return app.MainWindow.getPosition() == sf::Vector2i(200, 150); }));

    SettingsRecord record = DefaultSettings(app.desktopRight, app.desktopBottom);
    record.mainPosition = {1500, 700};             // in the corner that no monitor shows
    record.noticePosition = {1300, 100};           // on the smaller monitor
    record.lockerPosition = {1216, 700};           // 64 px of it on the larger one
    record.separateLockerPosition = {1231, 700};   // 49 px of it on the larger one
    WriteSettings(record);
    testing::internal::CaptureStdout();
    app.LoadConfig();
    // The locker window, the rest of it in that corner and below the screen, is moved onto the
    // monitor that holds its corner.
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
        "Main window pos: 1500, 700\n" + OffDesktopLine("main window", 1500, 700) +
            MovedLine("locker window", {1216, 700}, {565, 460}) +
            OffDesktopLine("separate locker window", 1231, 700));
    EXPECT_EQ(app.noticeWindowPosition, sf::Vector2i(1300, 100));
    EXPECT_EQ(app.lockerWindowPosition, sf::Vector2i(565, 460));
    EXPECT_EQ(app.separateLockerPosition, sf::Vector2i(0, 0));
    fixture.Pass();
    ASSERT_TRUE(xtest::WindowManagerCaughtUp());
    EXPECT_EQ(app.MainWindow.getPosition(), sf::Vector2i(200, 150)); // where it was made

    // A window on the smaller monitor stays on it, moved up just far enough that its frame's
    // bottom does not reach into the corner below it; the notice window, off the desktop, opens
    // at its default corner moved onto the nearer monitor.
    record.mainPosition = {1400, 20};
    record.noticePosition = {1700, 900};
    WriteSettings(record);
    const sf::Vector2i mainAt(1400, 480 - FramedMainSize(app).y);
    testing::internal::CaptureStdout();
    app.LoadConfig();
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
        "Main window pos: 1400, 20\n" + MovedLine("main window", {1400, 20}, mainAt) +
            OffDesktopLine("notice window", 1700, 900) + MovedLine("locker window", {1216, 700}, {565, 460}) +
            OffDesktopLine("separate locker window", 1231, 700));
    EXPECT_EQ(app.noticeWindowPosition,
        OnItsMonitor(DefaultNoticePosition(app.desktopRight, app.desktopBottom), {300, 370}, layout));
    EXPECT_TRUE(fixture.PassUntil([&] { return app.MainWindow.getPosition() == mainAt; }))
        << app.MainWindow.getPosition().x << ", " << app.MainWindow.getPosition().y;
}

// Settings saved on a 1920 x 1080 screen, read on a 1366 x 768 one: each window opens whole on
// the screen, moved just far enough, its controls in reach (the main window's tabs, Save and Reset
// above the screen's bottom edge, the locker window's grid, notes, Update and Clear left of its
// right edge). A window shown whole across two monitors stays where it was saved.
TEST(SettingsPositionsDisplay, PlacesSavedOnALargerScreenOpenWholeOnTheScreen)
{
    if (!HasDisplay())
        GTEST_SKIP() << "needs a display";
    struct Layout
    {
        const char* what;
        std::vector<sf::IntRect> monitors;
        SettingsRecord stored;
        bool mainMoved;
        sf::Vector2i notice, locker, separateLocker;
    };
    SettingsRecord larger = DefaultSettings(1920, 1080);
    larger.mainPosition = {147, 602};
    larger.noticePosition = {1200, 500};
    larger.lockerPosition = {1063, 80};
    larger.separateLockerPosition = {303, 160};
    SettingsRecord across = DefaultSettings(1920, 1080);
    across.mainPosition = {700, 300};
    across.noticePosition = {800, 400};
    across.lockerPosition = {600, 100};
    across.separateLockerPosition = {850, 160};
    for (SettingsRecord* record : {&larger, &across})
        record->options[static_cast<std::size_t>(OptionIndex::UseSeparateLockerWindow)] = true;
    const Layout layouts[] = {
        {"a 1366 x 768 screen", {{0, 0, 1366, 768}}, larger, true, {1066, 398}, {651, 80}, {303, 148}},
        {"two monitors side by side", {{0, 0, 960, 1080}, {960, 0, 960, 1080}}, across, false, {800, 400},
            {600, 100}, {850, 160}},
    };
    for (const Layout& layout : layouts)
    {
        SCOPED_TRACE(layout.what);
        xtest::ScreenMonitors monitors(layout.monitors);
        ASSERT_TRUE(monitors.IsSet());
        ASSERT_EQ(platform::Monitors(), layout.monitors);
        QuenlowFixture fixture;
        Quenlow& app = fixture.App();
        ASSERT_TRUE(fixture.PassUntilSettled(app.MainWindow));
        WriteSettings(layout.stored);
        const sf::Vector2i framed = FramedMainSize(app);
        const sf::Vector2i stored(layout.stored.mainPosition.x, layout.stored.mainPosition.y);
        const sf::Vector2i mainAt =
            layout.mainMoved ? sf::Vector2i(stored.x, layout.monitors[0].height - framed.y) : stored;
        testing::internal::CaptureStdout();
        app.LoadConfig();
        const std::string log = testing::internal::GetCapturedStdout();
        EXPECT_EQ(log.find("off the desktop"), std::string::npos) << log;
        EXPECT_EQ(app.noticeWindowPosition, layout.notice);
        EXPECT_EQ(app.lockerWindowPosition, layout.locker);
        EXPECT_EQ(app.separateLockerPosition, layout.separateLocker);
        EXPECT_TRUE(fixture.PassUntil([&] { return app.MainWindow.getPosition() == mainAt; }))
            << app.MainWindow.getPosition().x << ", " << app.MainWindow.getPosition().y;
        ASSERT_TRUE(fixture.PassUntilSettled(app.MainWindow));
        const sf::Vector2i client = xtest::ClientOrigin(app.MainWindow.getSystemHandle());
        EXPECT_LE(client.y + app.mainHeight, layout.monitors[0].height) << "its bottom row below the screen";

        // The locker windows open there, the separate one with the locker window.
        app.lockerOpen = true;
        app.CreateLockerWindow(true);
        app.CreateSeparateLockerWindow(true);
        ASSERT_TRUE(app.LockerWindow.isOpen());
        ASSERT_TRUE(app.SeparateLockerWindow.isOpen());
        EXPECT_TRUE(fixture.PassUntil([&] { return app.LockerWindow.getPosition() == layout.locker; }));
        EXPECT_TRUE(fixture.PassUntil([&] { return app.SeparateLockerWindow.getPosition() == layout.separateLocker; }));
        app.CreateSeparateLockerWindow(false);
        app.CreateLockerWindow(false);
        app.lockerOpen = false;
    }
}

// A window that remembers its place takes it as it closes; saved while it is open (the Save
// button, or "Save on exit" as the program ends), the settings hold where it stands now, not
// where it stood when it last closed.
TEST(SettingsPositionsDisplay, SavingWhileAWindowIsOpenKeepsItsCurrentPlace)
{
    if (!HasDisplay())
        GTEST_SKIP() << "needs a display";
    struct OpenCase
    {
        SubWindowKind kind;
        StoredPosition SettingsRecord::*saved;
        sf::Vector2i dragged; // on the screen, away from where it opens
    };
    const OpenCase cases[] = {
        {subwindow::Locker(), &SettingsRecord::lockerPosition, {220, 130}},
        {subwindow::SeparateLocker(), &SettingsRecord::separateLockerPosition, {300, 200}},
        {subwindow::Notice(), &SettingsRecord::noticePosition, {1100, 500}},
    };
    for (const OpenCase& c : cases)
    {
        SCOPED_TRACE(c.kind.instance);
        QuenlowFixture fixture;
        Quenlow& app = fixture.App();
        app.MainWindow.setPosition({40, 30});
        ASSERT_TRUE(fixture.PassUntil([&] { return app.MainWindow.getPosition() == sf::Vector2i(40, 30); }));
        sf::RenderWindow& window = c.kind.window(app);
        // Closed once, it remembers the place it opened at.
        c.kind.open(app, true);
        ASSERT_TRUE(window.isOpen());
        ASSERT_TRUE(fixture.PassUntilSettled(window));
        const sf::Vector2i first = window.getPosition();
        c.kind.open(app, false);
        c.kind.open(app, true);
        ASSERT_TRUE(fixture.PassUntil([&] { return window.getPosition() == first; }));

        window.setPosition(c.dragged);
        ASSERT_TRUE(fixture.PassUntil([&] { return window.getPosition() == c.dragged; }));
        app.SaveConfig();
        const StoredPosition saved = ReadSettings(DefaultSettings(app.desktopRight, app.desktopBottom)).*c.saved;
        EXPECT_EQ(saved, (StoredPosition{c.dragged.x, c.dragged.y}))
            << "saved " << saved.x << ", " << saved.y << "; it opened at " << first.x << ", " << first.y;
        EXPECT_TRUE(window.isOpen()) << "saving leaves it open";
        c.kind.open(app, false);
    }
}

// Another program destroys a window whose place is saved: saving (the Save button, or the end of
// the program, asked for by SIGTERM too) still ends, with the place where the window stood, and
// so does closing it by its toggle.
TEST(SettingsPositionsDisplay, AWindowDestroyedByAnotherProgramIsSavedWhereItStood)
{
    if (!HasDisplay())
        GTEST_SKIP() << "needs a display";
    struct DestroyedCase
    {
        SubWindowKind kind;
        StoredPosition SettingsRecord::*saved;
        sf::Vector2i Quenlow::*remembered;
        sf::Vector2i dragged;
    };
    const DestroyedCase cases[] = {
        {subwindow::Locker(), &SettingsRecord::lockerPosition, &Quenlow::lockerWindowPosition, {220, 130}},
        {subwindow::SeparateLocker(), &SettingsRecord::separateLockerPosition, &Quenlow::separateLockerPosition,
            {300, 200}},
        {subwindow::Notice(), &SettingsRecord::noticePosition, &Quenlow::noticeWindowPosition, {1100, 500}},
    };
    for (const DestroyedCase& c : cases)
    {
        SCOPED_TRACE(c.kind.instance);
        QuenlowFixture fixture;
        Quenlow& app = fixture.App();
        sf::RenderWindow& window = c.kind.window(app);
        c.kind.open(app, true);
        ASSERT_TRUE(window.isOpen());
        ASSERT_TRUE(fixture.PassUntilSettled(window));
        window.setPosition(c.dragged);
        ASSERT_TRUE(fixture.PassUntil([&] { return window.getPosition() == c.dragged; }));

        xtest::DestroyWindow(window.getSystemHandle());
        fixture.Pass();
        app.SaveConfig();
        const StoredPosition saved = ReadSettings(DefaultSettings(app.desktopRight, app.desktopBottom)).*c.saved;
        EXPECT_EQ(saved, (StoredPosition{c.dragged.x, c.dragged.y})) << saved.x << ", " << saved.y;
        c.kind.open(app, false);
        EXPECT_FALSE(window.isOpen());
        EXPECT_EQ(app.*c.remembered, c.dragged);
    }
}

TEST(SettingsPositionsDisplay, APipeInPlaceOfTheSettingsFileIsSkippedWithALine)
{
    if (!HasDisplay())
        GTEST_SKIP() << "needs a display";
    QuenlowFixture fixture;
    Quenlow& app = fixture.App();
    PipeTrap pipe("Data/Config.cfg");
    ASSERT_TRUE(pipe.IsMade());
    testing::internal::CaptureStdout();
    app.LoadConfig();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Data/Config.cfg exists but cannot be read (not a regular file); "
                                                      "using the default settings, and it is not replaced at exit\n");
    EXPECT_FALSE(pipe.WasOpened());
    EXPECT_EQ(app.noticeWindowPosition, sf::Vector2i(0, 0)); // nothing was applied
}

} // namespace
