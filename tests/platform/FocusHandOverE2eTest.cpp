// Handing the keyboard focus to other programs' windows the way each asks to be given it, with
// a window manager and without one.
#include "fakes/CaseDisplay.hpp"
#include "fakes/DisplaySync.hpp"
#include "fakes/SimClient.hpp"
#include "platform/WindowSystem.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

// Xlib last: its None and Bool macros clash with ordinary names.
#include "fakes/XConnection.hpp"
#include <X11/Xutil.h>

namespace {

// The window manager, when one runs on the case's display, has done what it was asked so far.
bool ManagerCaughtUp()
{
    return !xtest::WindowManagerRuns() || xtest::WindowManagerCaughtUp();
}

bool Viewable(platform::WindowSystem& windows, const SimClient& sim)
{
    return WaitUntil(
        [&] { return windows.CheckWindowOf(sim.Window(), sim.Pid()) == platform::WindowPresence::Viewable; });
}

// A window of the test's own with the input hint given and no WM_PROTOCOLS, mapped; 0 when it
// never became viewable.
::Window MakeMappedWindow(Display* display, bool input)
{
    const ::Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 200, 100, 0, 0, 0);
    XWMHints hints{};
    hints.flags = InputHint;
    hints.input = input ? True : False;
    XSetWMHints(display, window, &hints);
    XMapWindow(display, window);
    XSync(display, False);
    const bool mapped = WaitUntil([&] {
        XWindowAttributes attributes{};
        return XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable;
    });
    return mapped ? window : 0;
}

// A window made as Wine makes a game's (it takes the focus itself when asked, and drops keys
// that reach it before) is given the focus through the window manager, or asked to take it
// when none runs, never set it directly: the keys typed the moment the focus is there all
// arrive. The same for one inside another process's virtual desktop, which managers do not
// manage: the desktop is activated, then the window asked.
TEST(FocusHandOverSim, AWindowThatTakesTheFocusItselfIsAskedToAndGetsEveryKey)
{
    if (std::getenv("DISPLAY") == nullptr)
        GTEST_SKIP() << "needs an X display";
    for (const bool withoutManager : {false, true})
        for (const bool inDesktop : {false, true})
        {
            CaseDisplay display(withoutManager);
            SCOPED_TRACE(display.Name());
            SCOPED_TRACE(inDesktop ? "inside a virtual desktop" : "a top-level window");
            ASSERT_TRUE(display.IsReady()) << "Xvfb did not start";
            const std::unique_ptr<platform::WindowSystem> windows = platform::MakeWindowSystem();
            SimClient other{{"--title", "Other", "--no-helper"}};
            std::vector<std::string> arguments{"--title", "Drakkar"};
            if (inDesktop)
                arguments.push_back("--desktop");
            SimClient sim{arguments};
            ASSERT_NE(other.Window(), 0u);
            ASSERT_NE(sim.Window(), 0u);
            ASSERT_TRUE(Viewable(*windows, sim));
            ASSERT_TRUE(ManagerCaughtUp()); // done focusing the windows it mapped

            windows->BringToFront(other.Window());
            ASSERT_TRUE(WaitUntil([&] { return windows->HasKeyboardFocus(other.Window()); }));
            ASSERT_EQ(sim.Ok("active"), "0");

            windows->BringToFront(sim.Window());
            ASSERT_TRUE(WaitUntil([&] { return windows->HasKeyboardFocus(sim.Window()); }));
            // Typed the moment the focus is there, as Auto YP does.
            windows->TypeText("*PTL 1");
            windows->PressEnter();
            EXPECT_EQ(sim.Ok("waittyped 1 " + std::to_string(PatienceMs)), "1");
            EXPECT_EQ(sim.Ok("typed 0"), "*PTL 1");
            EXPECT_EQ(sim.Ok("dropped"), "0");
            EXPECT_EQ(sim.Ok("active"), "1");
            EXPECT_EQ(sim.Ok("focusgiven"), "0") << "the focus was set on it from outside";
            EXPECT_EQ(other.Ok("typed"), "0");
        }
}

// A window that waits for the focus (input True) is given it as before; one that takes no keys
// (input False, no WM_TAKE_FOCUS) is brought forward, and the focus stays where it was.
TEST(FocusHandOverSim, APassiveWindowIsGivenTheFocusAndOneWithoutInputIsNot)
{
    if (std::getenv("DISPLAY") == nullptr)
        GTEST_SKIP() << "needs an X display";
    for (const bool withoutManager : {false, true})
    {
        CaseDisplay display(withoutManager);
        SCOPED_TRACE(display.Name());
        ASSERT_TRUE(display.IsReady()) << "Xvfb did not start";
        xtest::XConnection own;
        ASSERT_NE(own.display, nullptr);
        const std::unique_ptr<platform::WindowSystem> windows = platform::MakeWindowSystem();
        const ::Window passive = MakeMappedWindow(own.display, true);
        const ::Window noInput = MakeMappedWindow(own.display, false);
        ASSERT_NE(passive, 0u);
        ASSERT_NE(noInput, 0u);
        ASSERT_TRUE(ManagerCaughtUp());

        windows->BringToFront(passive);
        ASSERT_TRUE(WaitUntil([&] { return windows->HasKeyboardFocus(passive); }));
        windows->BringToFront(noInput);
        ASSERT_TRUE(ManagerCaughtUp());
        EXPECT_FALSE(windows->HasKeyboardFocus(noInput));
        EXPECT_TRUE(windows->HasKeyboardFocus(passive));
    }
}

} // namespace
