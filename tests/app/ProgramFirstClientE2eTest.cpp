#include "app/ConfigRecord.hpp"
#include "fakes/DisplaySetting.hpp"
#include "fakes/OwnDisplay.hpp"
#include "fakes/ProgramRun.hpp"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

// An X server that resets when its last client leaves (xinit, xvfb-run, Xvfb without -noreset)
// used to reset right after the program's display check, whose connection was then its only
// client; the window library's own connection a moment later was refused and the program
// aborted, in about one start of four. Each start here is the first client of a fresh server.
TEST(ProgramFirstClient, StartsEveryTimeOnAServerThatResetsWhenIdle)
{
    ScratchFolder folder(true);
    // The settings file makes the program say where it puts its main window, once that exists.
    const std::vector<std::uint8_t> settings = ToTextLineEnds(EncodeSettings(DefaultSettings(1024, 768)));
    std::ofstream(folder.Path() + "/Data/Config.cfg", std::ios::binary)
        .write(reinterpret_cast<const char*>(settings.data()), static_cast<std::streamsize>(settings.size()));

    constexpr int Starts = 20;
    int started = 0;
    for (int start = 1; start <= Starts; ++start)
    {
        SCOPED_TRACE("start " + std::to_string(start));
        xtest::OwnDisplay display(true);
        ASSERT_FALSE(display.Name().empty()) << "Xvfb did not start";
        std::optional<ProgramRun> program;
        {
            DisplaySetting setting(display.Name().c_str());
            program.emplace(folder.Path(), std::vector<std::string>{});
        }
        const bool running = program->WaitForLineStartingWith("Main window pos: ");
        EXPECT_TRUE(running) << "the program ended before its main window was placed";
        program->Signal(SIGTERM);
        EXPECT_EQ(program->WaitForExit(), 0) << "the program aborted, or did not end when asked";
        started += running ? 1 : 0;
    }
    EXPECT_EQ(started, Starts);
}

} // namespace
