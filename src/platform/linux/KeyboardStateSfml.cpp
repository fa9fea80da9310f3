/*
 * Answers key queries straight from SFML's live keyboard, through one immutable instance that
 * SystemKeyboardState hands out by reference.
 */
#include "platform/KeyboardState.hpp"

namespace platform {

namespace {

class SfmlKeyboardState final : public KeyboardState
{
public:
    bool IsKeyPressed(sf::Keyboard::Key key) const override { return sf::Keyboard::isKeyPressed(key); }
};

} // namespace

const KeyboardState& SystemKeyboardState()
{
    static const SfmlKeyboardState keyboard;
    return keyboard;
}

} // namespace platform
