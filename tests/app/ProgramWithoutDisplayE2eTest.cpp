/*
 * Checks that the program, started with DISPLAY unset or naming a display that cannot be opened,
 * prints why and exits with status 1; each case gets its own folder and start.
 */
#include "fakes/DisplaySetting.hpp"
#include "fakes/ProgramRun.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// Without a display the program used to abort inside the window library.
TEST(ProgramWithoutDisplay, SaysWhyAndEndsWithStatusOne)
{
    const struct
    {
        const char* display;
        std::string line;
    } cases[] = {
        {nullptr, "No X display could be opened: DISPLAY is not set"},
        {":4711", "No X display could be opened at DISPLAY=:4711"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.line);
        ScratchFolder folder(true);
        // An optional, so the run can start inside the block below yet outlive it.
        std::optional<ProgramRun> program;
        {
            DisplaySetting display(c.display);
            program.emplace(folder.Path(), std::vector<std::string>{});
        }
        // Shows the program's last line on failure; the empty check keeps back() off an empty
        // list.
        EXPECT_TRUE(program->WaitForLine(c.line)) << (program->Lines().empty() ? "" : program->Lines().back());
        EXPECT_EQ(program->WaitForExit(), 1);
    }
}

} // namespace
