// The program and a game client in a PID namespace of their own (a container, a sandbox), the X
// server outside it: the X server names their processes by other ids than theirs.
#include "fakes/Patience.hpp"
#include "fakes/ProgramRun.hpp"
#include "fakes/QuenlowFixture.hpp"
#include "fakes/SimClient.hpp"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <string>

#include <unistd.h>

namespace {

constexpr const char* Nsenter = "/usr/bin/nsenter";

// The process the launcher started (its first child), 0 while it has none.
pid_t FirstChildOf(pid_t launcher)
{
    std::ifstream children("/proc/" + std::to_string(launcher) + "/task/" + std::to_string(launcher) + "/children");
    pid_t child = 0;
    children >> child;
    return child;
}

// The client's window is found by its own process id claim, so its title chooses the layout: the
// character is read from the 4.35r2 layout (the other layout holds no name, so a read from it
// adds no character).
TEST(ProgramPidNamespace, ClientWindowTitleChoosesTheLayout)
{
    if (!HasDisplay())
        GTEST_SKIP() << "needs a display";
    if (std::system("unshare -p --fork --mount-proc true >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "unshare cannot make a PID namespace here (it needs root, or user namespaces)";
    if (::access(Nsenter, X_OK) != 0)
        GTEST_SKIP() << "needs " << Nsenter << " (util-linux) to start a client in the program's namespace";

    ScratchFolder folder(true);
    ProgramRun program(folder.Path(), {}, {"unshare", "--pid", "--mount-proc", "--kill-child"});
    ASSERT_TRUE(program.WaitForLine("amount of arguements: 1")) << ::testing::PrintToString(program.Lines());
    pid_t inside = 0; // the program, the first process of the namespace
    ASSERT_TRUE(WaitUntil([&] { return (inside = FirstChildOf(static_cast<pid_t>(program.Pid()))) > 0; }));

    SimClient sim(Nsenter, {"--target", std::to_string(inside), "--pid", "--mount", "--", QUENLOW_SIM_CLIENT,
                            "--title", "Drakkar 4.35r2"});
    ASSERT_TRUE(sim.IsReady());
    sim.Ok("set new.name Newer_Layout");
    sim.Ok("set new.level 99");
    sim.Ok("set old.level 11");
    EXPECT_TRUE(program.WaitForLine("Added new character to locker database: Newer_Layout"))
        << ::testing::PrintToString(program.Lines());

    ASSERT_EQ(::kill(inside, SIGTERM), 0);
    EXPECT_EQ(program.WaitForExit(), 0);
}

} // namespace
