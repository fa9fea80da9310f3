/*
 * Tells whether either Shift key is down through the given keyboard seam.
 */
#include "platform/KeyboardState.hpp"

namespace platform {

bool IsShiftDown(const KeyboardState& keyboard)
{
    return keyboard.IsKeyPressed(sf::Keyboard::LShift) || keyboard.IsKeyPressed(sf::Keyboard::RShift);
}

} // namespace platform
