#pragma once

#include <SFML/Window/Keyboard.hpp>

namespace platform {

// The keyboard's current state, as widgets read it while they handle an event. A seam so
// that tests can hold keys down without a keyboard.
class KeyboardState
{
public:
    virtual ~KeyboardState() = default;

    // Whether the key is down right now.
    virtual bool IsKeyPressed(sf::Keyboard::Key key) const = 0;
};

// Whether the left or the right Shift key is down.
bool IsShiftDown(const KeyboardState& keyboard);

// The real keyboard (SFML's real-time state); lives for the whole run.
const KeyboardState& SystemKeyboardState();

} // namespace platform
