// Resizing the main window as a player does under a window manager: by dragging the corner of
// its frame, which the manager reports as a resize at every step of the drag.
#include "fakes/DisplaySync.hpp"
#include "fakes/ProgramRun.hpp"
#include "fakes/WindowManagerMessages.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

// Xlib last: its None and Bool macros clash with ordinary names.
#include "fakes/XConnection.hpp"

namespace {

const std::string Title = "Quenlow -Version: 2.4 8/13/2023";

struct Rect
{
    int x = 0, y = 0, width = 0, height = 0;
};

// The outermost window around the given one (a manager's frame), in desktop pixels.
class Desktop
{
public:
    Rect Frame(std::uint64_t window)
    {
        XWindowAttributes attributes{};
        XGetWindowAttributes(connection.display, static_cast<::Window>(xtest::OutermostWindow(window)), &attributes);
        return {attributes.x, attributes.y, attributes.width, attributes.height};
    }

    Rect Screen()
    {
        const int screen = DefaultScreen(connection.display);
        return {0, 0, DisplayWidth(connection.display, screen), DisplayHeight(connection.display, screen)};
    }

    // Asks for the window to be moved; the manager moves its frame there.
    void Move(std::uint64_t window, int x, int y)
    {
        XMoveWindow(connection.display, static_cast<::Window>(window), x, y);
        XFlush(connection.display);
    }

private:
    xtest::XConnection connection;
};

TEST(ProgramResize, DraggingTheFramesCornerResizesTheWindowAllTheWay)
{
    if (std::getenv("DISPLAY") == nullptr)
        GTEST_SKIP() << "needs a display";
    if (!xtest::WindowManagerRuns())
        GTEST_SKIP() << "needs a window manager";
    Desktop desktop;
    ScratchFolder folder(true);
    ProgramRun program(folder.Path(), {});
    const std::uint64_t window = xtest::WaitForWindow(program.Pid(), Title);
    ASSERT_NE(window, 0u);
    // Framed and placed by the manager before its corner is taken.
    ASSERT_TRUE(WaitUntil([&] { return desktop.Frame(window).width > xtest::WindowSize(window).width; }));
    ASSERT_TRUE(xtest::WindowManagerCaughtUp());
    // The drag needs room right of and below the corner. A manager places a new window where
    // the desktop is free: with other programs' windows open (a player's game among them) that
    // may be by the screen's edge, where the frame cannot grow. Such a window is moved first.
    const int dragX = 200, dragY = 100, margin = 20;
    const Rect screen = desktop.Screen();
    const Rect placed = desktop.Frame(window);
    const auto hasRoom = [&](const Rect& r) {
        return r.x + r.width + dragX + margin <= screen.width && r.y + r.height + dragY + margin <= screen.height;
    };
    if (!hasRoom(placed))
    {
        desktop.Move(window, std::min(placed.x, screen.width - placed.width - dragX - margin),
            std::min(placed.y, screen.height - placed.height - dragY - margin));
        ASSERT_TRUE(WaitUntil([&] { return hasRoom(desktop.Frame(window)); })) << "the window was not moved";
        ASSERT_TRUE(xtest::WindowManagerCaughtUp());
    }
    const xtest::Geometry before = xtest::WindowSize(window);
    ASSERT_EQ(before.width, 502);
    const Rect frame = desktop.Frame(window);
    ASSERT_GT(frame.width, 0);

    // Press on the frame's bottom-right corner and drag by (dragX, dragY) in small steps. The first
    // starts the manager's drag, from the press; each later one is carried out (and reported to
    // the program as a resize) before the next. A step that came while the manager had not yet
    // taken up the one before would be folded into it. The manager holds an edge that meets
    // another window's edge (or the screen's) until the pointer has gone a little further, so a
    // step may leave the size that much short of the pointer's.
    const int resistance = 20; // openbox's default pull at a screen edge; 10 at a window's
    const int startX = frame.x + frame.width - 2;
    const int startY = frame.y + frame.height - 2;
    xtest::MovePointer(startX, startY);
    xtest::LeftButton(true);
    int unfollowed = 0; // the first step the window did not follow
    xtest::Geometry seen;
    for (int step = 1; step <= 20; ++step)
    {
        xtest::MovePointer(startX + step * dragX / 20, startY + step * dragY / 20);
        const int width = before.width + step * dragX / 20, height = before.height + step * dragY / 20;
        const bool followed = unfollowed == 0 && xtest::WindowManagerCaughtUp() &&
            (step == 1 || WaitUntil([&] {
                seen = xtest::WindowSize(window);
                return seen.width <= width && seen.width >= width - resistance && seen.height <= height &&
                    seen.height >= height - resistance;
            }));
        if (!followed && unfollowed == 0)
            unfollowed = step;
    }
    xtest::LeftButton(false);
    EXPECT_EQ(unfollowed, 0) << "the window did not follow the drag's step " << unfollowed << ": it was "
                             << seen.width << " x " << seen.height << ", from " << before.width << " x "
                             << before.height;

    // Once the size settles the window is re-created at it, once.
    std::uint64_t recreated = 0;
    xtest::Geometry after;
    EXPECT_TRUE(WaitUntil([&] {
        recreated = xtest::WaitForWindow(program.Pid(), Title);
        after = xtest::WindowSize(recreated);
        return recreated != window && after.width >= 690;
    })) << "the window was not made anew at its new size";
    EXPECT_NEAR(after.width, 702, 12);
    EXPECT_NEAR(after.height, 552, 12);

    xtest::RequestClose(recreated);
    EXPECT_EQ(program.WaitForExit(), 0);
}

} // namespace
