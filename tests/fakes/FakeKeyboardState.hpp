#pragma once

#include "platform/KeyboardState.hpp"

#include <set>

// A keyboard whose held keys the test sets.
class FakeKeyboardState : public platform::KeyboardState
{
public:
    bool IsKeyPressed(sf::Keyboard::Key key) const override { return held.count(key) > 0; }

    void Press(sf::Keyboard::Key key) { held.insert(key); }
    void Release(sf::Keyboard::Key key) { held.erase(key); }

    std::set<sf::Keyboard::Key> held;
};
