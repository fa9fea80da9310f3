#pragma once

#include "widgets/RoundedRectangleShape.hpp"

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Text.hpp>
#include <SFML/System/Time.hpp>
#include <SFML/Window/Event.hpp>

#include <functional>
#include <string>

// The owner keeps one of these next to each button and binds it to one of its own member
// operations. An unbound one throws std::bad_function_call when the button is pressed.
using ButtonCallback = std::function<void()>;

// A push button with a centred label. The window that holds it draws `body`, then `label`.
class Button
{
public:
    // `callback` belongs to the owner and must outlive the button.
    Button(int x, int y, int width, int height, const std::string& text, unsigned int characterSize,
        sf::Color base, const sf::Font& font, ButtonCallback* callback);

    // Replaces the label and centres it again on the same point.
    void SetText(const std::string& text);
    // Moves the hit rectangle, the body and the label; the size stays.
    void SetPosition(int newX, int newY);

    // A left press at the pointer or a first-finger touch inside calls the callback.
    bool HandleEvent(const sf::Event& event, int mouseX, int mouseY);
    // Hover colouring; the step is not needed.
    void Update(sf::Time step, int mouseX, int mouseY);

    sf::RoundedRectangleShape body;
    int x;
    int y;
    int width;
    int height;
    sf::Text label;
    sf::Color baseColor;
    ButtonCallback* callback;

private:
    void Press() const;
    void PlaceLabel();
};
