// The kept client window against simulated clients on the X display: the one check of a kept
// window, and a client that makes its window anew.
#include "client/ClientWindows.hpp"
#include "fakes/DesktopWindowsTest.hpp"
#include "fakes/SimClient.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using ClientWindowSim = DesktopWindowsTest;

TEST_F(ClientWindowSim, CheckTellsTheClientsViewableWindowOnly)
{
    SimClient first{{"--title", "one"}};
    SimClient second{{"--title", "two", "--no-pid-property"}};
    ASSERT_NE(first.Window(), 0u);
    ASSERT_NE(second.Window(), 0u);
    EXPECT_TRUE(windows->IsViewableWindowOf(first.Window(), first.Pid()));
    EXPECT_TRUE(windows->IsViewableWindowOf(second.Window(), second.Pid())) << "owner known from the server";
    EXPECT_FALSE(windows->IsViewableWindowOf(first.Window(), second.Pid())) << "another process's window";
    EXPECT_FALSE(windows->IsViewableWindowOf(0, first.Pid()));
    EXPECT_FALSE(windows->IsViewableWindowOf(0x7FFFFFF0u, first.Pid())) << "no such window: no X error ends us";

    first.Ok("hide");
    EXPECT_FALSE(windows->IsViewableWindowOf(first.Window(), first.Pid()));
    first.Ok("show");
    EXPECT_TRUE(windows->IsViewableWindowOf(first.Window(), first.Pid()));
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
    EXPECT_FALSE(windows->IsViewableWindowOf(sim.Window(), sim.Pid())) << "the old window is gone";
    EXPECT_EQ(ClientWindow(*windows, client), fresh);
    EXPECT_EQ(windows->WindowTitle(ClientWindow(*windows, client)), "Drakkar 4.35r2");
}

} // namespace
