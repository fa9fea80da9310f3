// The program made see-through by the player, as a window manager meets it.
#include "app/MainPlacement.hpp"
#include "fakes/DisplaySync.hpp"
#include "fakes/ProgramRun.hpp"
#include "fakes/WindowManagerMessages.hpp"
#include "platform/WindowState.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace {

const std::string Title = "Quenlow -Version: 2.4 8/13/2023";

// A click the program sees where it lands: it reads the pointer once per pass, before that
// pass's events, so the pointer is there well before the button goes down.
void ClickWhereThePointerRests(int x, int y)
{
    xtest::MovePointer(x, y);
    xtest::WindowManagerCaughtUp();
    xtest::ClickAt(x, y);
}

TEST(SeeThroughProgram, TheSeeThroughMainWindowAnswersPingsAndItsCloseButtonEndsTheProgramWithTheLockersSaved)
{
    if (std::getenv("DISPLAY") == nullptr)
        GTEST_SKIP() << "needs a display";
    ScratchFolder folder(true);
    ProgramRun program(folder.Path(), {});
    const std::uint64_t opaque = xtest::WaitForWindow(program.Pid(), Title);
    ASSERT_NE(opaque, 0u);
    ASSERT_TRUE(WaitUntil([&] { return platform::IsShownOnScreen(opaque); }));
    ASSERT_TRUE(xtest::WindowManagerCaughtUp());
    // The icons take their places in the first update step. SFML's window answers a ping in the
    // pass that polls it, and a pass lasts at least a frame (1/40 s): after four answers one
    // after another the loop has gathered more than the 1/30 s of a step.
    xtest::PingProbe probe;
    for (long timestamp = 3001; timestamp <= 3004; ++timestamp)
    {
        probe.Ping(opaque, timestamp);
        ASSERT_TRUE(probe.Answered(opaque, timestamp));
    }

    // The options icon, then the second cell of the window transparency (0.75). The icon stands
    // elsewhere once a client is found: game clients that other programs run count too, and the
    // first scan, in the first step, has found them by now.
    const bool hasClients = program.WaitForLineStartingWith("New client found: ", 0); // the lines written so far
    const sf::Vector2i icon = OptionsIconPlace(502, false, hasClients, false); // no Exit button at full opacity
    const sf::Vector2i origin = xtest::ClientOrigin(opaque);
    ClickWhereThePointerRests(origin.x + icon.x + 16, origin.y + icon.y + 16);
    ASSERT_TRUE(program.WaitForLine("Options open"));
    ClickWhereThePointerRests(origin.x + 3 + 45 + 22, origin.y + 254 + 11);
    std::uint64_t seeThrough = 0;
    ASSERT_TRUE(WaitUntil([&] {
        seeThrough = xtest::WaitForWindow(program.Pid(), Title, 0); // one look: this wait bounds them
        return seeThrough != 0 && seeThrough != opaque;
    }));

    probe.Ping(seeThrough, 3005);
    EXPECT_TRUE(probe.Answered(seeThrough, 3005));

    const std::size_t linesBeforeClose = program.Lines().size();
    xtest::RequestClose(seeThrough);
    EXPECT_EQ(program.WaitForExit(), 0);
    // It starts with no character; any it saves are those of clients other programs run.
    EXPECT_TRUE(std::any_of(program.Lines().begin() + static_cast<long>(linesBeforeClose), program.Lines().end(),
        [](const std::string& line) { return line.rfind("Saving ", 0) == 0; }))
        << testing::PrintToString(program.Lines());
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(folder.Path()) / "Data" / "Lockers.db"));
}

} // namespace
