// A frameless window following a drag of the pointer, moved through the X server.
#include "app/WindowDrag.hpp"
#include "fakes/DisplaySync.hpp"
#include "fakes/ProgramRun.hpp"
#include "fakes/QuenlowFixture.hpp"

#include <SFML/Window/Mouse.hpp>
#include <SFML/Window/WindowStyle.hpp>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

namespace {

// Only the type and the button are set; the braces zero the rest of the event, so any pointer
// coordinates it carries read 0. The expected offsets below come from the real pointer, not from
// the event.
sf::Event Button(sf::Event::EventType type, sf::Mouse::Button button)
{
    sf::Event event{};
    event.type = type;
    event.mouseButton.button = button;
    return event;
}

// A move event with no coordinates, so FollowDrag has to read the pointer's position itself.
sf::Event Moved()
{
    sf::Event event{};
    event.type = sf::Event::MouseMoved;
    return event;
}

// Handles the window's own events until the condition holds; false when it never did.
bool Until(sf::Window& window, const std::function<bool()>& condition)
{
    // The deadline is fixed once, so the whole wait is bounded no matter how many times the
    // condition is checked.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(PatienceMs);
    while (!condition())
    {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        sf::Event ignored;
        // Events are drained and dropped so the window's queue does not build up while the test
        // waits; the condition is checked again every 20 ms.
        while (window.pollEvent(ignored))
        {
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

TEST(WindowDrag, TheLeftButtonCarriesTheWindowWithThePointerUntilReleased)
{
    if (!HasDisplay())
        GTEST_SKIP() << "needs a display";
    sf::Window window(sf::VideoMode(200, 150), "drag", sf::Style::None);
    window.setPosition({300, 200});
    // The position is waited for before it is used as the baseline, because the window manager may
    // apply the move later.
    ASSERT_TRUE(Until(window, [&] { return window.getPosition() == sf::Vector2i(300, 200); }));
    // The pointer is placed 50 pixels right of and below the window's corner, inside the 200 x 150
    // window.
    xtest::MovePointer(350, 250);
    ASSERT_TRUE(Until(window, [] { return sf::Mouse::getPosition() == sf::Vector2i(350, 250); }));

    bool dragging = false;
    sf::Vector2i offset;
    // A right press must neither start a drag nor let the next move event shift the window.
    FollowDrag(window, Button(sf::Event::MouseButtonPressed, sf::Mouse::Right), dragging, offset);
    EXPECT_FALSE(dragging) << "only the left button drags";
    FollowDrag(window, Moved(), dragging, offset);
    ASSERT_TRUE(xtest::WindowManagerCaughtUp()); // a move asked for by mistake is carried out by now
    EXPECT_EQ(window.getPosition(), sf::Vector2i(300, 200));

    FollowDrag(window, Button(sf::Event::MouseButtonPressed, sf::Mouse::Left), dragging, offset);
    EXPECT_TRUE(dragging);
    // The offset is the window's position minus the pointer's: (300 - 350, 200 - 250) = (-50,
    // -50).
    EXPECT_EQ(offset, sf::Vector2i(-50, -50));
    xtest::MovePointer(390, 240);
    ASSERT_TRUE(Until(window, [] { return sf::Mouse::getPosition() == sf::Vector2i(390, 240); }));
    FollowDrag(window, Moved(), dragging, offset);
    // The pointer moves to 390, 240, and adding the offset gives 340, 190.
    EXPECT_TRUE(Until(window, [&] { return window.getPosition() == sf::Vector2i(340, 190); }))
        << window.getPosition().x << ", " << window.getPosition().y;

    // After a left release, later moves must leave the window where the drag ended.
    FollowDrag(window, Button(sf::Event::MouseButtonReleased, sf::Mouse::Left), dragging, offset);
    EXPECT_FALSE(dragging);
    xtest::MovePointer(500, 400);
    ASSERT_TRUE(Until(window, [] { return sf::Mouse::getPosition() == sf::Vector2i(500, 400); }));
    FollowDrag(window, Moved(), dragging, offset);
    ASSERT_TRUE(xtest::WindowManagerCaughtUp());
    EXPECT_TRUE(Until(window, [&] { return window.getPosition() == sf::Vector2i(340, 190); }))
        << "a released window stays where it was left";
}

} // namespace
