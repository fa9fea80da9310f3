#include "app/ConfigRecord.hpp"
#include "app/WindowPlacement.hpp"
#include "fakes/DisplaySync.hpp"
#include "fakes/PipeTrap.hpp"
#include "fakes/QuenlowFixture.hpp"
#include "platform/DisplayCheck.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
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

// With two monitors the desktop size the program is given is its main monitor's, while the
// screen holds both: a window kept on the other monitor is in place and keeps its position.
TEST(SettingsPositionsDisplay, PositionsOnAnotherMonitorOfTheScreenAreKept)
{
    if (!HasDisplay())
        GTEST_SKIP() << "needs a display";
    const std::optional<sf::Vector2i> screen = platform::WholeScreenSize();
    ASSERT_TRUE(screen);
    ASSERT_GE(screen->x, 1200);
    ASSERT_GE(screen->y, 800);
    QuenlowFixture fixture;
    Quenlow& app = fixture.App();
    // The main monitor: the screen's left part.
    app.desktopRight = 800;
    app.desktopBottom = 600;

    SettingsRecord record = DefaultSettings(app.desktopRight, app.desktopBottom);
    record.mainPosition = {screen->x - 520, 100};
    record.noticePosition = {screen->x - 310, screen->y - 380};
    record.lockerPosition = {900, 650};
    record.separateLockerPosition = {screen->x - 300, 20};
    WriteSettings(record);
    testing::internal::CaptureStdout();
    app.LoadConfig();
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
        "Main window pos: " + std::to_string(screen->x - 520) + ", 100\n");
    EXPECT_EQ(app.noticeWindowPosition, sf::Vector2i(screen->x - 310, screen->y - 380));
    EXPECT_EQ(app.lockerWindowPosition, sf::Vector2i(900, 650));
    EXPECT_EQ(app.separateLockerPosition, sf::Vector2i(screen->x - 300, 20));
    EXPECT_TRUE(fixture.PassUntil([&] { return app.MainWindow.getPosition() == sf::Vector2i(screen->x - 520, 100); }));

    // Past the screen's edge it is off the desktop still.
    record.mainPosition = {screen->x + 10, 100};
    WriteSettings(record);
    testing::internal::CaptureStdout();
    app.LoadConfig();
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
        "Main window pos: " + std::to_string(screen->x + 10) + ", 100\n" +
            OffDesktopLine("main window", screen->x + 10, 100));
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
