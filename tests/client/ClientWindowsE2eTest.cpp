// The kept client window against simulated clients on the X display: the one check of a kept
// window, a hidden window kept, a login window withdrawn for the game's, a game minimised before
// the first lookup, and a client that makes its window anew.
#include "client/ClientWindows.hpp"
#include "fakes/DesktopWindowsTest.hpp"
#include "fakes/DisplaySync.hpp"
#include "fakes/ForwardingWindows.hpp"
#include "fakes/SimClient.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

using ClientWindowSim = DesktopWindowsTest;

TEST_F(ClientWindowSim, CheckTellsTheClientsWindowAndWhetherItIsShown)
{
    using platform::WindowPresence;
    SimClient first{{"--title", "one"}};
    SimClient second{{"--title", "two", "--no-pid-property"}};
    ASSERT_NE(first.Window(), 0u);
    ASSERT_NE(second.Window(), 0u);
    EXPECT_EQ(windows->CheckWindowOf(first.Window(), first.Pid()), WindowPresence::Viewable);
    EXPECT_EQ(windows->CheckWindowOf(second.Window(), second.Pid()), WindowPresence::Viewable)
        << "owner known from the server";
    EXPECT_EQ(windows->CheckWindowOf(first.Window(), second.Pid()), WindowPresence::Gone) << "another process's window";
    EXPECT_EQ(windows->CheckWindowOf(0, first.Pid()), WindowPresence::Gone);
    EXPECT_EQ(windows->CheckWindowOf(0x7FFFFFF0u, first.Pid()), WindowPresence::Gone)
        << "no such window: no X error ends us";

    first.Ok("hide");
    EXPECT_EQ(windows->CheckWindowOf(first.Window(), first.Pid()), WindowPresence::Hidden);
    first.Ok("show");
    EXPECT_EQ(windows->CheckWindowOf(first.Window(), first.Pid()), WindowPresence::Viewable);
}

// Only a window manager minimises a window: it marks it Iconic (WM_STATE), which a window
// withdrawn by its own program, or never shown, lacks.
TEST_F(ClientWindowSim, CheckTellsAMinimisedWindowFromAHiddenOne)
{
    using platform::WindowPresence;
    if (!xtest::WindowManagerRuns())
        GTEST_SKIP() << "needs a window manager";
    SimClient sim;
    ASSERT_NE(sim.Window(), 0u);
    sim.Ok("minimise " + std::to_string(PatienceMs));
    EXPECT_EQ(windows->CheckWindowOf(sim.Window(), sim.Pid()), WindowPresence::Minimised);
    sim.Ok("show");
    EXPECT_EQ(windows->CheckWindowOf(sim.Window(), sim.Pid()), WindowPresence::Viewable);
    sim.Ok("hide");
    EXPECT_EQ(windows->CheckWindowOf(sim.Window(), sim.Pid()), WindowPresence::Hidden);
    const std::string ids = sim.Ok("window");
    const platform::WindowHandle helper = std::stoull(ids.substr(ids.find(' ') + 1), nullptr, 16);
    ASSERT_NE(helper, 0u) << ids;
    EXPECT_EQ(windows->CheckWindowOf(helper, sim.Pid()), WindowPresence::Hidden) << "never shown";
}

// The desktop's window system, counting the searches of the whole window tree.
class CountingWindows : public ForwardingWindows
{
public:
    using ForwardingWindows::ForwardingWindows;

    std::vector<platform::WindowHandle> FindWindowsForProcesses(const std::vector<std::uint32_t>& processIds) override
    {
        ++searches;
        return desktop.FindWindowsForProcesses(processIds);
    }

    int searches = 0;
};

// A full read comes every 16 update steps of 33,333 microseconds.
constexpr auto ReadInterval = std::chrono::microseconds(16 * 33'333);

// A game window withdrawn by the game stays the client's while the process shows no other, and
// its title still chooses the layout; the desktop is searched past it at most every 2 s, not at
// every read.
TEST_F(ClientWindowSim, HiddenWindowIsKeptWithItsTitle)
{
    SimClient sim{{"--title", "Drakkar 4.35r2"}};
    ASSERT_NE(sim.Window(), 0u);
    CountingWindows counting(*windows);
    Client client = MakeClient(sim.Pid());
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(ClientWindow(counting, client, start), sim.Window());
    sim.Ok("hide");
    auto now = start;
    for (int read = 1; read <= 11; ++read)
    {
        now += ReadInterval;
        EXPECT_EQ(ClientWindow(counting, client, now), sim.Window());
        EXPECT_EQ(counting.WindowTitle(client.window), "Drakkar 4.35r2");
    }
    EXPECT_EQ(counting.searches, 3) << "searched past at 2.1 and 4.3 s";
    sim.Ok("show");
    EXPECT_EQ(ClientWindow(counting, client, now + ReadInterval), sim.Window());
    EXPECT_EQ(counting.searches, 3);
}

// A game that shows a login window first, then withdraws it and opens its game window, in one
// process: the game window takes the login window's place at the first read 2 s after the last
// search, title and all, and is kept from then on.
TEST_F(ClientWindowSim, LoginWindowWithdrawnGivesWayToTheGameWindow)
{
    SimClient sim{{"--title", "Login"}};
    ASSERT_NE(sim.Window(), 0u);
    CountingWindows counting(*windows);
    Client client = MakeClient(sim.Pid());
    auto now = std::chrono::steady_clock::now();
    ASSERT_EQ(ClientWindow(counting, client, now), sim.Window());
    EXPECT_EQ(counting.WindowTitle(client.window), "Login");

    const platform::WindowHandle game = std::stoull(sim.Ok("play Drakkar 4.35r2"), nullptr, 16);
    ASSERT_NE(game, 0u);
    ASSERT_NE(game, sim.Window());
    ASSERT_EQ(windows->CheckWindowOf(sim.Window(), sim.Pid()), platform::WindowPresence::Hidden);
    int read = 0;
    for (; read < 6 && ClientWindow(counting, client, now) != game; ++read)
        now += ReadInterval;
    EXPECT_EQ(client.window, game) << "still the withdrawn login window after " << read << " reads";
    EXPECT_EQ(counting.WindowTitle(client.window), "Drakkar 4.35r2");
    const int searches = counting.searches;
    for (int more = 0; more < 8; ++more)
    {
        now += ReadInterval;
        EXPECT_EQ(ClientWindow(counting, client, now), game);
    }
    EXPECT_EQ(counting.searches, searches) << "the game window on screen is kept without searching";
}

// A game the player minimised before the program started: found below its hidden helper by the
// first lookup, kept, its title read, and never searched for again over a minute of reads.
TEST_F(ClientWindowSim, MinimisedBeforeTheFirstLookupIsFoundAndKept)
{
    if (!xtest::WindowManagerRuns())
        GTEST_SKIP() << "needs a window manager";
    SimClient sim{{"--title", "Drakkar 4.35r2"}};
    ASSERT_NE(sim.Window(), 0u);
    sim.Ok("minimise " + std::to_string(PatienceMs));
    CountingWindows counting(*windows);
    Client client = MakeClient(sim.Pid());
    const auto start = std::chrono::steady_clock::now();
    for (auto now = start; now < start + std::chrono::seconds(60); now += ReadInterval)
    {
        ASSERT_EQ(ClientWindow(counting, client, now), sim.Window());
        ASSERT_EQ(counting.WindowTitle(client.window), "Drakkar 4.35r2");
    }
    EXPECT_EQ(counting.searches, 1);

    sim.Ok("show");
    EXPECT_EQ(ClientWindow(counting, client), sim.Window());
    EXPECT_EQ(counting.searches, 1);
}

TEST_F(ClientWindowSim, ClientMakingItsWindowAnewIsFoundAgain)
{
    SimClient sim{{"--title", "Drakkar"}};
    ASSERT_NE(sim.Window(), 0u);
    Client client = MakeClient(sim.Pid());
    EXPECT_EQ(ClientWindow(*windows, client), sim.Window());
    EXPECT_EQ(ClientWindow(*windows, client), sim.Window()) << "kept";
    sim.Ok("title Drakkar 4.35r2");
    EXPECT_EQ(windows->WindowTitle(ClientWindow(*windows, client)), "Drakkar 4.35r2") << "the title is read anew";

    const platform::WindowHandle fresh = std::stoull(sim.Ok("recreate"), nullptr, 16);
    ASSERT_NE(fresh, 0u);
    ASSERT_NE(fresh, sim.Window());
    EXPECT_EQ(windows->CheckWindowOf(sim.Window(), sim.Pid()), platform::WindowPresence::Gone)
        << "the old window is gone";
    EXPECT_EQ(ClientWindow(*windows, client), fresh);
    EXPECT_EQ(windows->WindowTitle(ClientWindow(*windows, client)), "Drakkar 4.35r2");
}

} // namespace
