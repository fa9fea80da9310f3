#pragma once

#include <SFML/System/Vector2.hpp>

#include <cstdint>

namespace xtest {

// A window of another client lying over a desktop rectangle, above every other window, filled
// with one colour. It is override-redirect, so no window manager moves or stacks it; it goes
// away with the object, leaving what it covered exposed.
class CoveringWindow
{
public:
    CoveringWindow(sf::Vector2i position, sf::Vector2u size);
    ~CoveringWindow();
    CoveringWindow(const CoveringWindow&) = delete;
    CoveringWindow& operator=(const CoveringWindow&) = delete;

private:
    void* display = nullptr; // the window's own connection
    std::uint64_t window = 0;
};

} // namespace xtest
