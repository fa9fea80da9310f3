#pragma once

#include "widgets/Latin1.hpp"

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Text.hpp>
#include <SFML/Window/Event.hpp>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

// Shared by the widget tests: events built by hand, and the font for the tests that
// measure or draw text.
namespace widgettest {

inline const char* const FontPath = "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf";

inline sf::Event MousePress(sf::Mouse::Button button)
{
    sf::Event event{};
    event.type = sf::Event::MouseButtonPressed;
    event.mouseButton.button = button;
    // The widgets test the pointer passed to them; these coordinates must not matter.
    event.mouseButton.x = -1000;
    event.mouseButton.y = -1000;
    return event;
}

inline sf::Event MouseRelease(sf::Mouse::Button button)
{
    sf::Event event = MousePress(button);
    event.type = sf::Event::MouseButtonReleased;
    return event;
}

inline sf::Event Touch(unsigned int finger, int x, int y)
{
    sf::Event event{};
    event.type = sf::Event::TouchBegan;
    event.touch.finger = finger;
    event.touch.x = x;
    event.touch.y = y;
    return event;
}

inline sf::Event Wheel()
{
    sf::Event event{};
    event.type = sf::Event::MouseWheelMoved;
    event.mouseWheel.delta = 1;
    return event;
}

inline sf::Event Key(sf::Keyboard::Key code)
{
    sf::Event event{};
    event.type = sf::Event::KeyPressed;
    event.key.code = code;
    return event;
}

// One row of an event table: an event, the pointer when it arrives, and whether the widget
// takes it (uses it, or counts it as a press).
struct EventCase
{
    const char* name;
    sf::Event event;
    int mouseX, mouseY;
    bool used;
};

inline bool HasDisplay()
{
    const char* display = std::getenv("DISPLAY");
    return display != nullptr && *display != '\0';
}

// Text measuring and drawing need an OpenGL context, which SFML takes from the X display.
#define REQUIRE_DISPLAY()                                               \
    do {                                                                \
        if (!widgettest::HasDisplay())                                  \
            GTEST_SKIP() << "no X display (run under xvfb-run -a)";     \
    } while (false)

// One font for every test; loaded once.
inline const sf::Font& TestFont()
{
    static sf::Font font;
    static bool loaded = font.loadFromFile(FontPath);
    EXPECT_TRUE(loaded) << FontPath;
    return font;
}

// The drawn width of a game text in the test font, outline included, as the widgets measure
// it to centre a text.
inline float DrawnWidth(const std::string& latin1, unsigned int characterSize, float outlineThickness)
{
    sf::Text measure(FromLatin1(latin1), TestFont(), characterSize);
    measure.setOutlineThickness(outlineThickness);
    return measure.getGlobalBounds().width;
}

} // namespace widgettest
