#pragma once

#include "platform/TouchTracker.hpp"

#include <SFML/System/Vector2.hpp>
#include <SFML/Window/Event.hpp>

#include <memory>

namespace sf {
class Window;
}

namespace platform {

// Where the touch events of one window come from. TouchInput holds one; the event loop
// polls it before the window's own events:
//     while (touch.PollEvent(event) || window.pollEvent(event)) ...
class TouchSource
{
public:
    virtual ~TouchSource() = default;

    // Asks the system for the window's touch points. Call it again after every
    // (re)creation of the window; events still queued for the old window are dropped.
    virtual void Register(const sf::Window& window) = 0;

    // Next touch event of the registered window as an sf::Event; false when none waits.
    virtual bool PollEvent(sf::Event& event) = 0;

    // Last desktop position of a finger, shared by all windows (what sf::Touch::getPosition
    // gives on systems where SFML itself handles touch).
    virtual sf::Vector2i GetTouchPosition(unsigned finger) const = 0;
};

// The system's touch source for one window (on X11, XInput 2.2 touch events). Where the
// system has no touch support it yields no events and every other window function works
// as before.
std::unique_ptr<TouchSource> CreateTouchSource();

} // namespace platform
