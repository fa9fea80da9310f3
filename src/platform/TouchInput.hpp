#pragma once

#include "platform/TouchSource.hpp"

#include <SFML/System/Vector2.hpp>
#include <SFML/Window/Event.hpp>

#include <memory>

namespace sf {
class Window;
}

namespace platform {

// Touch input of one window, held by value next to the window. The event loop polls it
// before the window's own events:
//     while (touch.PollEvent(event) || window.pollEvent(event)) ...
class TouchInput
{
public:
    // Takes the system's touch source.
    TouchInput();
    // Takes the given source (a fake in tests).
    explicit TouchInput(std::unique_ptr<TouchSource> source);

    // Asks for the window's touch points; call after every (re)creation of the window.
    void Register(const sf::Window& window);
    // Next touch event (TouchBegan, TouchMoved or TouchEnded of a finger 0 to 9, at a
    // window point); false when none waits.
    bool PollEvent(sf::Event& event);
    // Last desktop position of a finger, shared by all windows; (0, 0) past finger 9.
    sf::Vector2i GetTouchPosition(unsigned finger) const;

private:
    std::unique_ptr<TouchSource> source;
};

} // namespace platform
