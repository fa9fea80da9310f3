// Window lookup, titles and typing against simulated clients on the X display.
#include "client/ClientWindows.hpp"
#include "fakes/DesktopWindowsTest.hpp"
#include "fakes/DisplaySync.hpp"
#include "fakes/KeyPress.hpp"
#include "fakes/SimClient.hpp"
#include "fakes/WindowManagerMessages.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

#include <unistd.h>

// Xlib last: its None and Bool macros clash with ordinary names.
#include "fakes/XConnection.hpp"
#include "platform/linux/WindowTreeX11.hpp"
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

using WindowSystemSim = DesktopWindowsTest;

// An unmapped window of this process (the X server names it the owner of the test's own
// connections), override-redirect so that no window manager frames or restacks it.
::Window MakeOwnWindow(Display* display, ::Window parent)
{
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    const ::Window window = XCreateWindow(display, parent, 0, 0, 10, 10, 0, CopyFromParent, InputOutput,
                                          CopyFromParent, CWOverrideRedirect, &attributes);
    XSync(display, False);
    return window;
}

// A simulated client is ready once its window is mapped; inside its virtual desktop, that is
// before the window manager has shown the desktop, and the window is viewable only then.
bool UntilViewable(platform::WindowSystem& windows, const SimClient& sim)
{
    return WaitUntil(
        [&] { return windows.CheckWindowOf(sim.Window(), sim.Pid()) == platform::WindowPresence::Viewable; });
}

// The search lists a process's windows in the order of a walk down the tree, upper branches
// first, whatever their depth: a window of the process deep in an upper branch (inside another
// client's window, in the manager's frame when one runs) comes before one that is a child of
// the root lower down, and after it once that one is raised. All its windows being hidden, the
// search settles on the first listed.
TEST_F(WindowSystemSim, SearchListsWindowsUpperBranchFirstAtAnyDepth)
{
    xtest::XConnection own;
    ASSERT_NE(own.display, nullptr);
    const std::uint32_t self = static_cast<std::uint32_t>(getpid());
    SimClient sim{{"--title", "Drakkar"}};
    ASSERT_NE(sim.Window(), 0u);
    ASSERT_TRUE(xtest::WindowManagerCaughtUp());
    const ::Window deeper = MakeOwnWindow(own.display, sim.Window());
    const ::Window lower = MakeOwnWindow(own.display, DefaultRootWindow(own.display));
    XLowerWindow(own.display, lower);
    XSync(own.display, False);
    ASSERT_TRUE(xtest::StackedAbove(sim.Window(), lower));
    EXPECT_EQ(windows->FindWindowForProcess(self), deeper);

    XRaiseWindow(own.display, lower);
    XSync(own.display, False);
    ASSERT_TRUE(xtest::StackedAbove(lower, sim.Window()));
    EXPECT_EQ(windows->FindWindowForProcess(self), lower);
    EXPECT_EQ(windows->FindWindowForProcess(sim.Pid()), sim.Window());
}

// Windows of a process below one of its own are not its top-level windows: a minimised one
// there does not win over the hidden window that holds it.
TEST_F(WindowSystemSim, WindowsBelowTheProcesssOwnWindowAreNotListed)
{
    xtest::XConnection own;
    ASSERT_NE(own.display, nullptr);
    const std::uint32_t self = static_cast<std::uint32_t>(getpid());
    const ::Window outer = MakeOwnWindow(own.display, DefaultRootWindow(own.display));
    const ::Window inner = MakeOwnWindow(own.display, outer);
    const Atom wmState = XInternAtom(own.display, "WM_STATE", False);
    const long iconic[2] = {IconicState, 0};
    XChangeProperty(own.display, inner, wmState, wmState, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(iconic), 2);
    XSync(own.display, False);
    ASSERT_EQ(windows->CheckWindowOf(inner, self), platform::WindowPresence::Minimised);

    EXPECT_EQ(windows->FindWindowForProcess(self), outer);
}

// One search for several processes finds what a search for each finds: windows framed by the
// manager, inside another process's virtual desktop, none, and a window of one sought process
// inside another sought process's window.
TEST_F(WindowSystemSim, OneSearchFindsEachProcesssOwnWindow)
{
    xtest::XConnection own;
    ASSERT_NE(own.display, nullptr);
    const std::uint32_t self = static_cast<std::uint32_t>(getpid());
    SimClient plain{{"--title", "one"}};
    SimClient inDesktop{{"--desktop", "--title", "two"}};
    SimClient windowless{{"--no-window"}};
    ASSERT_NE(plain.Window(), 0u);
    ASSERT_NE(inDesktop.Window(), 0u);
    ASSERT_TRUE(UntilViewable(*windows, inDesktop));
    const ::Window inside = MakeOwnWindow(own.display, plain.Window());

    const std::vector<std::uint32_t> processIds = {plain.Pid(), inDesktop.Pid(), windowless.Pid(), self,
                                                   0x7FFFFFF0u, plain.Pid()};
    const std::vector<platform::WindowHandle> found = windows->FindWindowsForProcesses(processIds);
    EXPECT_EQ(found, (std::vector<platform::WindowHandle>{plain.Window(), inDesktop.Window(), 0, inside, 0,
                                                          plain.Window()}));
    for (std::size_t i = 0; i < processIds.size(); ++i)
        EXPECT_EQ(windows->FindWindowForProcess(processIds[i]), found[i]) << i;
    EXPECT_EQ(windows->FindWindowsForProcesses({}), std::vector<platform::WindowHandle>{});
}

int errorsReported = 0;
int CountError(Display*, XErrorEvent*)
{
    ++errorsReported;
    return 0;
}

// A window that is gone by the time the search asks about it (it vanished mid-walk) is passed
// over, and its error never reaches the program's X error handler.
TEST_F(WindowSystemSim, GoneWindowsArePassedOverWithoutAnError)
{
    xtest::XConnection own;
    ASSERT_NE(own.display, nullptr);
    const ::Window gone = 0x7FFFFFF0;
    const ::Window root = DefaultRootWindow(own.display);
    XSync(own.display, False);
    errorsReported = 0;
    const XErrorHandler previous = XSetErrorHandler(CountError);

    const platform::WindowTree tree = platform::x11::ReadWindowTree(
        own.display, gone, {1}, [](::Window) { return std::optional<std::uint32_t>(); });
    const std::vector<platform::WindowPresence> presences = platform::x11::PresencesOf(own.display, {gone, root});
    XSync(own.display, False);
    const int errorsOfTheSearch = errorsReported;
    // The same question asked through Xlib reaches the handler.
    XUnmapWindow(own.display, gone);
    XSync(own.display, False);
    XSetErrorHandler(previous);

    ASSERT_EQ(tree.size(), 1u);
    EXPECT_TRUE(tree[0].children.empty());
    EXPECT_EQ(presences, (std::vector<platform::WindowPresence>{platform::WindowPresence::Gone,
                                                                 platform::WindowPresence::Viewable}));
    EXPECT_EQ(errorsOfTheSearch, 0);
    EXPECT_EQ(errorsReported, 1);
}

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

// A game minimised by the player is its client's window, not the hidden helper above it.
TEST_F(WindowSystemSim, MinimisedWindowWinsOverHiddenHelper)
{
    if (!xtest::WindowManagerRuns())
        GTEST_SKIP() << "needs a window manager";
    SimClient sim;
    ASSERT_NE(sim.Window(), 0u);
    sim.Ok("minimise " + std::to_string(PatienceMs));
    EXPECT_EQ(windows->FindWindowForProcess(sim.Pid()), sim.Window());
}

TEST_F(WindowSystemSim, WindowInsideAnotherProcesssDesktop)
{
    SimClient sim{{"--desktop", "--title", "Drakkar 4.35r2"}};
    ASSERT_NE(sim.Window(), 0u);
    ASSERT_TRUE(UntilViewable(*windows, sim));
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
    // Keys reach the focused window; the manager hands it the focus in its own time.
    ASSERT_TRUE(xtest::FocusWindow(window));
    for (const std::string& command : commands)
    {
        windows->BringToFront(window);
        windows->TypeText(command);
        windows->PressEnter();
    }
    EXPECT_EQ(sim.Ok("waittyped " + std::to_string(commands.size()) + " " + std::to_string(PatienceMs)),
        std::to_string(commands.size()));
    for (std::size_t i = 0; i < commands.size(); ++i)
        EXPECT_EQ(sim.Ok("typed " + std::to_string(i)), commands[i]) << i;
}

// The window manager's support list was searched for the hint's text address instead of its
// atom, so no manager was ever asked to activate the client's window.
TEST_F(WindowSystemSim, BringToFrontAsksAnEwmhManagerToActivateTheWindow)
{
    SimClient sim{{"--title", "Drakkar"}};
    ASSERT_NE(sim.Window(), 0u);
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    const ::Window root = DefaultRootWindow(display);
    const Atom supportedAtom = XInternAtom(display, "_NET_SUPPORTED", False);
    const Atom activeAtom = XInternAtom(display, "_NET_ACTIVE_WINDOW", False);

    // A running manager announces the hint itself; without one, this test announces it.
    bool announced = false;
    {
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(display, root, supportedAtom, 0, 4096, False, XA_ATOM, &type, &format, &count, &after,
                               &data) == Success && data != nullptr)
        {
            const auto* atoms = reinterpret_cast<const Atom*>(data);
            for (unsigned long i = 0; i < count; ++i)
                announced |= atoms[i] == activeAtom;
            XFree(data);
        }
    }
    const bool ownAnnouncement = !announced;
    if (ownAnnouncement)
        XChangeProperty(display, root, supportedAtom, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&activeAtom), 1);
    // The request goes to the root for substructure listeners; this connection is one.
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    windows->BringToFront(sim.Window());

    bool requested = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(PatienceMs);
    while (!requested && std::chrono::steady_clock::now() < deadline)
    {
        XSync(display, False);
        XEvent event;
        while (XCheckTypedEvent(display, ClientMessage, &event))
            requested |= event.xclient.message_type == activeAtom && event.xclient.window == sim.Window() &&
                         event.xclient.data.l[0] == 2;
        if (!requested)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(requested);

    if (ownAnnouncement)
        XDeleteProperty(display, root, supportedAtom);
    XCloseDisplay(display);
}

TEST_F(WindowSystemSim, ClientFunctionsUseTheDesktop)
{
    SimClient sim{{"--title", "Drakkar 4.35r2"}};
    Client client = MakeClient(sim.Pid());
    platform::WindowHandle window = ClientWindow(ClientWindowSystem(), client);
    EXPECT_EQ(window, sim.Window());
    EXPECT_EQ(client.window, sim.Window());
    EXPECT_EQ(GetClientWindowTitle(window), "Drakkar 4.35r2");
    EXPECT_EQ(GetClientWindowTitle(0), "");
}

} // namespace
