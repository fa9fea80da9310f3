// A see-through window whose system window is gone while something about it is still asked or
// read: it is taken for no window, and nothing more is asked of the server about it.
#include "fakes/DisplaySync.hpp"
#include "fakes/Patience.hpp"
#include "platform/CloseRequest.hpp"
#include "platform/SeeThroughWindow.hpp"
#include "platform/WindowState.hpp"

#include <SFML/Graphics/RenderWindow.hpp>

#include <gtest/gtest.h>

#include <cstdlib>

// Xlib last: its None and Bool macros clash with ordinary names.
#include "fakes/XConnection.hpp"

namespace {

class SeeThroughWindowGone : public testing::Test
{
protected:
    void SetUp() override
    {
        if (std::getenv("DISPLAY") == nullptr)
            GTEST_SKIP() << "needs a display";
        ASSERT_NE(other.display, nullptr);
    }
    void TearDown() override
    {
        window.close();
        platform::ReleaseClosedWindows();
    }

    // A click-through window, whose shown report the program reads on its own connection.
    bool OpenClickThrough()
    {
        platform::SeeThroughRequest request;
        request.width = 120;
        request.height = 80;
        request.title = "gone window test";
        request.instance = "quenlow-test";
        request.position = {200, 150};
        request.clickThrough = true;
        return platform::CreateSeeThroughWindow(window, request);
    }

    bool Exists(::Window handle)
    {
        XWindowAttributes attributes;
        return XGetWindowAttributes(other.display, handle, &attributes) != 0;
    }

    sf::RenderWindow window;
    xtest::XConnection other; // another client's
};

// The question about the input region of a window that is gone fails: it lets nothing through.
TEST_F(SeeThroughWindowGone, AWindowThatIsGoneIsNotTakenForClickThrough)
{
    ASSERT_TRUE(OpenClickThrough());
    ASSERT_TRUE(platform::IsClickThrough(window));
    XDestroyWindow(other.display, window.getSystemHandle());
    XSync(other.display, False);
    EXPECT_FALSE(platform::IsClickThrough(window));
}

::Window errorWindow = 0;
int errorsAboutWindow = 0;
int CountErrorAboutWindow(Display*, XErrorEvent* error)
{
    if (error->resourceid == errorWindow)
        ++errorsAboutWindow;
    return 0;
}

// The window manager's report that it showed a click-through window may wait, unread, on the
// program's connection while the window is let go of and destroyed. Read then, it is about a
// window that is no longer ours: nothing is asked about that window, or sent to it.
TEST_F(SeeThroughWindowGone, AReportReadAfterItsWindowWasDestroyedAsksNothingAboutIt)
{
    ASSERT_TRUE(OpenClickThrough());
    const ::Window handle = window.getSystemHandle();
    // Shown: the report waits on the program's connection, where nothing reads it yet.
    ASSERT_TRUE(WaitUntil([&] { return platform::IsShownOnScreen(handle); }));
    window.close();
    ASSERT_TRUE(WaitUntil([&] {
        platform::ReleaseClosedWindows();
        return !Exists(handle);
    })) << "destroyed once it has been hidden for a while";
    xtest::ServerCaughtUp();

    errorWindow = handle;
    errorsAboutWindow = 0;
    const XErrorHandler previous = XSetErrorHandler(CountErrorAboutWindow);
    EXPECT_FALSE(platform::TakeCloseRequest(window)); // reads the connection
    xtest::ServerCaughtUp();
    XSetErrorHandler(previous);
    EXPECT_EQ(errorsAboutWindow, 0);
}

} // namespace
