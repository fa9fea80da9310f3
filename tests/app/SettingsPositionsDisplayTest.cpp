#include "SubWindowKinds.hpp"
#include "app/ConfigRecord.hpp"
#include "app/WindowPlacement.hpp"
#include "fakes/DisplaySync.hpp"
#include "fakes/PipeTrap.hpp"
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

    // Positions that keep enough of the window on the desktop are kept exactly, even where the
    // window reaches past the desktop's edge.
    record.mainPosition = {1000, 500};
    record.noticePosition = {right - 100, 10};
    record.lockerPosition = {-600, 30};
    record.separateLockerPosition = {right - 64, bottom - 32};
    WriteSettings(record);
    testing::internal::CaptureStdout();
    app.LoadConfig();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Main window pos: 1000, 500\n");
    EXPECT_EQ(app.noticeWindowPosition, sf::Vector2i(right - 100, 10));
    EXPECT_EQ(app.lockerWindowPosition, sf::Vector2i(-600, 30));
    EXPECT_EQ(app.separateLockerPosition, sf::Vector2i(right - 64, bottom - 32));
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
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
        "Main window pos: 1500, 700\n" + OffDesktopLine("main window", 1500, 700) +
            OffDesktopLine("separate locker window", 1231, 700));
    EXPECT_EQ(app.noticeWindowPosition, sf::Vector2i(1300, 100));
    EXPECT_EQ(app.lockerWindowPosition, sf::Vector2i(1216, 700));
    EXPECT_EQ(app.separateLockerPosition, sf::Vector2i(0, 0));
    fixture.Pass();
    ASSERT_TRUE(xtest::WindowManagerCaughtUp());
    EXPECT_EQ(app.MainWindow.getPosition(), sf::Vector2i(200, 150)); // where it was made

    // A window on the smaller monitor keeps its place; the notice window, off the desktop, opens
    // at its default corner moved onto the nearer monitor.
    record.mainPosition = {1400, 20};
    record.noticePosition = {1700, 900};
    WriteSettings(record);
    testing::internal::CaptureStdout();
    app.LoadConfig();
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
        "Main window pos: 1400, 20\n" + OffDesktopLine("notice window", 1700, 900) +
            OffDesktopLine("separate locker window", 1231, 700));
    EXPECT_EQ(app.noticeWindowPosition,
        OnItsMonitor(DefaultNoticePosition(app.desktopRight, app.desktopBottom), {300, 370}, layout));
    EXPECT_TRUE(fixture.PassUntil([&] { return app.MainWindow.getPosition() == sf::Vector2i(1400, 20); }));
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
