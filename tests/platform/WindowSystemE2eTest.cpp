// Window lookup, titles and typing against simulated clients on the X display.
#include "client/ClientWindows.hpp"
#include "fakes/SimClient.hpp"
#include "platform/WindowSystem.hpp"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

class WindowSystemSim : public testing::Test
{
protected:
    void SetUp() override
    {
        if (std::getenv("DISPLAY") == nullptr)
            GTEST_SKIP() << "needs an X display";
        windows = platform::MakeWindowSystem();
    }

    std::unique_ptr<platform::WindowSystem> windows;
};

TEST_F(WindowSystemSim, FindsTheClientsWindowAndTitle)
{
    SimClient sim{{"--title", "Drakkar"}};
    ASSERT_NE(sim.Window(), 0u);
    platform::WindowHandle window = windows->FindWindowForProcess(sim.Pid());
    EXPECT_EQ(window, sim.Window());
    EXPECT_EQ(windows->WindowTitle(window), "Drakkar");

    // The title is read anew each time: a client updated to 4.35r2 shows it at once.
    sim.Ok("title Drakkar 4.35r2 \\xE9t\\xE9");
    EXPECT_EQ(windows->WindowTitle(window), "Drakkar 4.35r2 \xE9t\xE9");
}

TEST_F(WindowSystemSim, ViewableWindowWinsOverHiddenHelper)
{
    // The helper (unmapped, 1 x 1, titled "Default IME") stands above the real window.
    SimClient sim;
    std::string ids = sim.Ok("window");
    ASSERT_NE(ids.find(' '), std::string::npos);
    ASSERT_NE(ids.substr(ids.find(' ') + 1, 3), "0x0") << ids;
    EXPECT_EQ(windows->FindWindowForProcess(sim.Pid()), sim.Window());

    sim.Ok("hide");
    platform::WindowHandle hidden = windows->FindWindowForProcess(sim.Pid());
    EXPECT_NE(hidden, 0u); // only hidden windows are left: one of them
    sim.Ok("show");
    EXPECT_EQ(windows->FindWindowForProcess(sim.Pid()), sim.Window());
}

TEST_F(WindowSystemSim, WindowInsideAnotherProcesssDesktop)
{
    SimClient sim{{"--desktop", "--title", "Drakkar 4.35r2"}};
    ASSERT_NE(sim.Window(), 0u);
    platform::WindowHandle window = windows->FindWindowForProcess(sim.Pid());
    EXPECT_EQ(window, sim.Window());
    EXPECT_EQ(windows->WindowTitle(window), "Drakkar 4.35r2");
}

TEST_F(WindowSystemSim, OwnerKnownFromTheServerWithoutPidProperty)
{
    SimClient sim{{"--no-pid-property", "--title", "bare"}};
    EXPECT_EQ(windows->FindWindowForProcess(sim.Pid()), sim.Window());
}

TEST_F(WindowSystemSim, EachClientHasItsOwnWindow)
{
    SimClient first{{"--title", "one"}};
    SimClient second{{"--title", "two"}};
    EXPECT_EQ(windows->WindowTitle(windows->FindWindowForProcess(first.Pid())), "one");
    EXPECT_EQ(windows->WindowTitle(windows->FindWindowForProcess(second.Pid())), "two");
}

TEST_F(WindowSystemSim, ProcessWithoutWindowHasNone)
{
    SimClient sim{{"--no-window"}};
    EXPECT_EQ(windows->FindWindowForProcess(sim.Pid()), 0u);
    EXPECT_EQ(windows->FindWindowForProcess(0x7FFFFFF0u), 0u);
    EXPECT_EQ(windows->WindowTitle(0), "");
    EXPECT_EQ(windows->WindowTitle(0x7FFFFFF0u), ""); // no such window: no X error ends us
}

TEST_F(WindowSystemSim, TypedCommandsArriveAsLines)
{
    SimClient sim;
    platform::WindowHandle window = windows->FindWindowForProcess(sim.Pid());
    ASSERT_EQ(window, sim.Window());

    const std::vector<std::string> commands = {"*UTR", "*STL 29", "*btl 3", "\xE9t\xE9"};
    for (const std::string& command : commands)
    {
        windows->BringToFront(window);
        windows->TypeText(command);
        windows->PressEnter();
    }
    EXPECT_EQ(sim.Ok("waittyped " + std::to_string(commands.size())), std::to_string(commands.size()));
    for (std::size_t i = 0; i < commands.size(); ++i)
        EXPECT_EQ(sim.Ok("typed " + std::to_string(i)), commands[i]) << i;
}

TEST_F(WindowSystemSim, ClientFunctionsUseTheDesktop)
{
    SimClient sim{{"--title", "Drakkar 4.35r2"}};
    platform::WindowHandle window = FindWindowForProcess(sim.Pid());
    EXPECT_EQ(window, sim.Window());
    EXPECT_EQ(GetClientWindowTitle(window), "Drakkar 4.35r2");
    EXPECT_EQ(GetClientWindowTitle(0), "");
}

} // namespace
