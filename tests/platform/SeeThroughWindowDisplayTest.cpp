/*
 * Checks the see-through window helpers against a real X display. It covers creation (alpha
 * visual, size, instance name, process id), read-back pixels after clearing and drawing,
 * click-through input regions and frames, answering window manager pings and close requests, and
 * letting go of old system windows once ReleaseClosedWindows runs. Every test uses the fixture's
 * sf::RenderWindow, and TearDown closes and releases it so no system window outlives its test.
 * WaitFor empties the window's event queue between tries, so the program's own connection is read
 * while a test waits on the server or the window manager.
 */
#include "fakes/DisplaySync.hpp"
#include "fakes/Patience.hpp"
#include "fakes/ProgramRun.hpp"
#include "fakes/WindowManagerMessages.hpp"
#include "platform/CloseRequest.hpp"
#include "platform/ExposureWatch.hpp"
#include "platform/SeeThroughWindow.hpp"
#include "platform/WindowIdentity.hpp"
#include "platform/WindowState.hpp"

#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Window/Event.hpp>
#include <SFML/Window/WindowStyle.hpp>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <optional>
#include <thread>
#include <vector>

#include <unistd.h>

namespace {

// Returns true as soon as the condition holds, and false once PatienceMs has passed without it.
// Between tries it reads every pending event and sleeps 20 ms. The deadline is checked only after
// a failed try, so a condition that is already true returns at once.
bool WaitFor(const std::function<bool()>& condition, sf::Window& window)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(PatienceMs);
    while (!condition())
    {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        sf::Event event;
        while (window.pollEvent(event))
        {
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

class SeeThroughWindow : public testing::Test
{
protected:
    void SetUp() override
    {
        // Each test opens a real window, which needs an X display.
        if (std::getenv("DISPLAY") == nullptr)
            GTEST_SKIP() << "needs a display";
    }
    void TearDown() override
    {
        // Closing alone is not enough: as the re-creation test shows, a closed see-through system
        // window goes only with the next ReleaseClosedWindows.
        window.close();
        platform::ReleaseClosedWindows();
    }

    // The size 120x80 and position (200,150) set here are the values the tests compare against.
    platform::SeeThroughRequest Request(bool clickThrough, std::uint32_t style = sf::Style::None)
    {
        platform::SeeThroughRequest request;
        request.width = 120;
        request.height = 80;
        request.title = "see-through test";
        request.instance = "quenlow-test";
        request.position = {200, 150};
        request.style = style;
        request.clickThrough = clickThrough;
        return request;
    }

    sf::RenderWindow window;
};

TEST_F(SeeThroughWindow, ClearedPixelsAreTransparentAndDrawnOnesKeepTheirAlpha)
{
    ASSERT_TRUE(platform::CreateSeeThroughWindow(window, Request(false)));
    ASSERT_TRUE(window.isOpen());
    EXPECT_TRUE(platform::HasAlphaVisual(window));
    EXPECT_FALSE(platform::IsClickThrough(window));
    EXPECT_EQ(platform::WindowInstanceName(window), "quenlow-test");
    EXPECT_EQ(platform::WindowProcessId(window), static_cast<std::uint32_t>(getpid()));
    EXPECT_EQ(window.getSize(), sf::Vector2u(120, 80));

    sf::RectangleShape opaque({40, 40});
    opaque.setFillColor(sf::Color(255, 0, 0, 255));
    const auto draw = [&] {
        // A fully transparent clear is what makes the uncovered pixels read back with alpha 0.
        window.clear(sf::Color(0, 0, 0, 0));
        window.draw(opaque);
        window.display();
    };
    // The frame is drawn again on every try, so a read taken before the window was shown is
    // retried with fresh contents. (10,10) lies inside the 40x40 red square at the origin;
    // (100,70) lies outside it but inside 120x80.
    EXPECT_TRUE(WaitFor(
        [&] {
            draw();
            const auto inside = platform::WindowPixel(window, 10, 10);
            const auto outside = platform::WindowPixel(window, 100, 70);
            return inside && outside && inside->a == 255 && inside->r == 255 && outside->a == 0;
        },
        window));
}

TEST_F(SeeThroughWindow, ClickThroughWindowHasAnEmptyInputRegion)
{
    ASSERT_TRUE(platform::CreateSeeThroughWindow(window, Request(true)));
    EXPECT_TRUE(platform::IsClickThrough(window));
    // Waited for rather than read once, because the window's position is reported through events
    // that WaitFor reads.
    EXPECT_TRUE(WaitFor([&] { return window.getPosition() == sf::Vector2i(200, 150); }, window));
}

TEST_F(SeeThroughWindow, ReCreationAndClosingLetGoOfTheSystemWindow)
{
    ASSERT_TRUE(platform::CreateSeeThroughWindow(window, Request(false)));
    const sf::WindowHandle first = window.getSystemHandle();
    ASSERT_TRUE(platform::CreateSeeThroughWindow(window, Request(true)));
    const sf::WindowHandle second = window.getSystemHandle();
    // Re-creation makes a new system window, so the handle must change.
    EXPECT_NE(second, first);
    EXPECT_TRUE(WaitFor([&] { return !platform::IsShownOnScreen(first) && platform::IsShownOnScreen(second); }, window))
        << "the first system window must not stay on the screen";
    // An ordinary window made in its place: the see-through one goes with the next release.
    window.create(sf::VideoMode(50, 50, 32), "plain", sf::Style::None);
    // Releasing here lets go of the see-through window left behind by the re-creation; the plain
    // window now in place has no alpha visual.
    platform::ReleaseClosedWindows();
    EXPECT_FALSE(platform::HasAlphaVisual(window));
    window.close();
    platform::ReleaseClosedWindows();
    // Once the window is closed and released there is nothing to read a pixel from, so no value
    // comes back.
    EXPECT_FALSE(platform::WindowPixel(window, 0, 0).has_value());
    EXPECT_FALSE(platform::IsShownOnScreen(second));
}

// A window manager's messages go to the connection that made the window, which for these is
// the program's own: it must answer a ping at its first read, and keep a close request for its
// window until asked, also while exposures are read.
TEST_F(SeeThroughWindow, AnswersPingsAtTheFirstReadAndKeepsCloseRequestsForTheirWindow)
{
    // Raised before every ping, so the answer checked belongs to this pass's ping and not to the
    // last one.
    long timestamp = 1000;
    for (const bool clickThrough : {false, true})
    {
        SCOPED_TRACE(clickThrough ? "click-through" : "taking clicks");
        ASSERT_TRUE(platform::CreateSeeThroughWindow(window, Request(clickThrough)));
        const std::uint64_t handle = window.getSystemHandle();
        EXPECT_THAT(xtest::WindowProtocols(handle), testing::IsSupersetOf({"WM_DELETE_WINDOW", "_NET_WM_PING"}));
        EXPECT_FALSE(xtest::WindowClientMachine(handle).empty()) << "a manager offers to end only a local program";

        xtest::PingProbe probe;
        probe.Ping(handle, ++timestamp);
        xtest::ServerCaughtUp(); // the ping waits on the program's connection now
        // This call is the program's first read of its connection, which must answer the waiting
        // ping. No close was asked for, so it returns false.
        EXPECT_FALSE(platform::TakeCloseRequest(window));
        EXPECT_TRUE(probe.Answered(handle, timestamp));

        xtest::RequestClose(handle);
        xtest::ServerCaughtUp();
        // TakeExposure reads the connection too. The close request read along with the exposures
        // must be kept for the next TakeCloseRequest.
        platform::TakeExposure(window);
        EXPECT_TRUE(platform::TakeCloseRequest(window)) << "read and dropped with the exposures";
        EXPECT_FALSE(platform::TakeCloseRequest(window)) << "taken once";
    }
}

// A frame around a click-through window would catch the clicks it lets through. A window
// manager still puts every window it manages into a frame window of its own, which must let
// the clicks through as well.
TEST_F(SeeThroughWindow, AClickThroughWindowGetsNoFrameWhateverItsStyleAndItsFrameWindowLetsClicksThrough)
{
    for (const bool clickThrough : {false, true})
    {
        SCOPED_TRACE(clickThrough ? "click-through" : "taking clicks");
        // A resizable style would normally ask for a frame; a click-through window must still get
        // Motif decorations of 0.
        ASSERT_TRUE(platform::CreateSeeThroughWindow(window, Request(clickThrough, sf::Style::Resize)));
        const std::uint64_t handle = window.getSystemHandle();
        const std::optional<unsigned long> decorations = xtest::MotifDecorations(handle);
        ASSERT_TRUE(decorations.has_value());
        EXPECT_EQ(*decorations == 0, clickThrough);
        // Without a window manager there are no frame extents, so only the hints above can be
        // checked.
        if (!xtest::WindowManagerRuns())
            continue;
        // The extents stay empty until the manager has taken the window into its frame.
        ASSERT_TRUE(WaitFor([&] { return !xtest::FrameExtents(handle).empty(); }, window));
        const std::vector<long> extents = xtest::FrameExtents(handle);
        const bool framed = std::any_of(extents.begin(), extents.end(), [](long side) { return side != 0; });
        EXPECT_EQ(framed, !clickThrough) << testing::PrintToString(extents);
        if (clickThrough)
        {
            // The program reads its connection at least once per pass.
            EXPECT_TRUE(WaitFor(
                [&] {
                    // Called only for its read of the connection; whether a close was requested
                    // does not matter here.
                    platform::TakeCloseRequest(window);
                    return xtest::LetsClicksThrough(handle);
                },
                window));
        }
    }
}

} // namespace
