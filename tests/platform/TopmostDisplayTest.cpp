/*
 * Checks platform::SetTopmost against a real X server and an EWMH window manager, reading each
 * window's properties over a second Xlib connection held by the suite. SetUpTestSuite opens that
 * connection once and installs an error handler that counts X errors. It starts openbox only when
 * no manager passes the _NET_SUPPORTING_WM_CHECK test, and TearDownTestSuite ends that openbox by
 * its pid and restores the handler. Each test zeroes the count, so an X error caused by any
 * SetTopmost call shows up as a nonzero count after XSync.
 */
#include "fakes/DisplaySync.hpp"
#include "platform/Topmost.hpp"

#include <SFML/Window/Event.hpp>
#include <SFML/Window/Window.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// Xlib last: its None and Bool macros clash with ordinary names.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

// Passed to posix_spawnp so openbox inherits this process's environment, DISPLAY included.
extern char** environ;

namespace {

int xErrors = 0;

// Returning instead of using Xlib's default handler, which ends the process, lets a test see the
// error as a count.
int CountError(Display*, XErrorEvent*)
{
    ++xErrors;
    return 0;
}

// Reads at most 1024 items of the given type. Xlib hands format-32 items back as longs, hence
// unsigned long. A property that is missing, of another type, or not 32-bit gives an empty list,
// and any data returned is freed.
std::vector<unsigned long> ReadList(Display* display, ::Window window, Atom property, Atom type)
{
    Atom actualType = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    std::vector<unsigned long> values;
    if (XGetWindowProperty(display, window, property, 0, 1024, False, type, &actualType, &format, &count,
                           &remaining, &data) == Success && data) {
        if (actualType == type && format == 32) {
            const auto* longs = reinterpret_cast<const unsigned long*>(data);
            values.assign(longs, longs + count);
        }
        XFree(data);
    }
    return values;
}

// Waits a bounded while for something another process does; false when it never happens.
template <typename Condition>
bool WaitFor(Condition condition, sf::Window* window = nullptr)
{
    // Events are read before each check so that SFML's connection takes in the manager's messages.
    // The check runs once more after the last sleep before giving up.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(PatienceMs);
    for (;;) {
        if (window) {
            sf::Event event;
            while (window->pollEvent(event)) {
            }
        }
        if (condition())
            return true;
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
}

// Openbox stands in for the desktop's window manager. One already running (the test
// script starts one) is used as it is; otherwise this test starts its own inside the
// display it was given and ends it, by its pid, when done.
class TopmostTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        const char* name = std::getenv("DISPLAY");
        // Leaving display null here makes SetUp skip every test.
        if (!name || !*name)
            return;
        display = XOpenDisplay(nullptr);
        if (!display)
            return;
        // Installed before the manager check, so a BadWindow from a stale check window is counted
        // instead of ending the run.
        previousHandler = XSetErrorHandler(CountError);
        if (!WindowManagerRunning()) {
            posix_spawn_file_actions_t actions;
            posix_spawn_file_actions_init(&actions);
            // Output goes to /dev/null so openbox's messages do not mix with the test output.
            posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
            posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
            char program[] = "openbox";
            char* argv[] = {program, nullptr};
            // Zero marks that no openbox was started, so TearDownTestSuite kills nothing.
            if (posix_spawnp(&openbox, program, &actions, nullptr, argv, environ) != 0)
                openbox = 0;
            posix_spawn_file_actions_destroy(&actions);
            // The result is ignored here; SetUp's assertion reports a manager that never came up.
            WaitFor(WindowManagerRunning);
        }
    }

    static void TearDownTestSuite()
    {
        // Only a manager this suite started is ended; one that was already running is left alone.
        if (openbox > 0) {
            kill(openbox, SIGTERM);
            waitpid(openbox, nullptr, 0);
            openbox = 0;
        }
        if (display) {
            XCloseDisplay(display);
            display = nullptr;
            XSetErrorHandler(previousHandler);
        }
    }

    void SetUp() override
    {
        if (!display)
            GTEST_SKIP() << "no X display (run under xvfb-run -a)";
        ASSERT_TRUE(WindowManagerRunning()) << "no window manager could be started";
        xErrors = 0;
    }

    // The EWMH check: the root names a window that names itself.
    static bool WindowManagerRunning()
    {
        const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
        const auto root = ReadList(display, DefaultRootWindow(display), check, XA_WINDOW);
        if (root.size() != 1)
            return false;
        const auto self = ReadList(display, root[0], check, XA_WINDOW);
        return self.size() == 1 && self[0] == root[0];
    }

    static bool IsAbove(const sf::Window& window)
    {
        const Atom state = XInternAtom(display, "_NET_WM_STATE", False);
        const Atom above = XInternAtom(display, "_NET_WM_STATE_ABOVE", False);
        const auto atoms = ReadList(display, window.getSystemHandle(), state, XA_ATOM);
        return std::find(atoms.begin(), atoms.end(), above) != atoms.end();
    }

    // The manager sets _NET_FRAME_EXTENTS once it manages a window, so a nonempty list means
    // managed.
    static bool IsManaged(const sf::Window& window)
    {
        const Atom extents = XInternAtom(display, "_NET_FRAME_EXTENTS", False);
        return !ReadList(display, window.getSystemHandle(), extents, XA_CARDINAL).empty();
    }

    static Display* display;
    static pid_t openbox;
    static XErrorHandler previousHandler;
};

Display* TopmostTest::display = nullptr;
pid_t TopmostTest::openbox = 0;
XErrorHandler TopmostTest::previousHandler = nullptr;

TEST_F(TopmostTest, AboveStateIsAddedAndRemovedWithoutMovingTheWindow)
{
    sf::Window window(sf::VideoMode(200, 100), "topmost test", sf::Style::Titlebar | sf::Style::Close);
    ASSERT_TRUE(WaitFor([&] { return IsManaged(window); }, &window));
    window.setPosition(sf::Vector2i(150, 120));
    // Not asserted: the position read after the manager has caught up is the baseline, whatever it
    // turned out to be.
    WaitFor([&] { return window.getPosition() == sf::Vector2i(150, 120); }, &window);
    ASSERT_TRUE(xtest::WindowManagerCaughtUp());
    const sf::Vector2i position = window.getPosition();
    const sf::Vector2u size = window.getSize();
    ASSERT_FALSE(IsAbove(window));

    platform::SetTopmost(window, true);
    EXPECT_TRUE(WaitFor([&] { return IsAbove(window); }, &window));
    ASSERT_TRUE(xtest::WindowManagerCaughtUp()); // a move along with the state is carried out by now
    EXPECT_EQ(window.getPosition(), position);
    EXPECT_EQ(window.getSize(), size);

    // Asking twice changes nothing.
    platform::SetTopmost(window, true);
    EXPECT_TRUE(WaitFor([&] { return IsAbove(window); }, &window));

    platform::SetTopmost(window, false);
    EXPECT_TRUE(WaitFor([&] { return !IsAbove(window); }, &window));
    ASSERT_TRUE(xtest::WindowManagerCaughtUp());
    EXPECT_EQ(window.getPosition(), position);
    EXPECT_EQ(window.getSize(), size);
    // XSync makes errors from every earlier request arrive before the count is read.
    XSync(display, False);
    EXPECT_EQ(xErrors, 0);
}

TEST_F(TopmostTest, AWindowAskedRightAfterItOpensIsKeptAbove)
{
    sf::Window window(sf::VideoMode(120, 80), "topmost at once");
    // Asked before the manager has taken the window, so the state must survive being managed.
    platform::SetTopmost(window, true);
    EXPECT_TRUE(WaitFor([&] { return IsManaged(window) && IsAbove(window); }, &window));
}

TEST_F(TopmostTest, AClosedWindowIsLeftAlone)
{
    // Never created, so there is no system window to send anything to.
    sf::Window never;
    platform::SetTopmost(never, true);

    sf::Window closed(sf::VideoMode(120, 80), "closed");
    closed.close();
    platform::SetTopmost(closed, true);
    platform::SetTopmost(closed, false);

    // A request for a window that does not exist would come back as an X error.
    XSync(display, False);
    EXPECT_EQ(xErrors, 0);
    EXPECT_FALSE(closed.isOpen());
}

} // namespace
