#pragma once

#include "widgets/RoundedRectangleShape.hpp"

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Text.hpp>
#include <SFML/System/Time.hpp>
#include <SFML/Window/Event.hpp>

#include <string>

// An on/off switch: a small rounded square darkened while on, with a state text to its
// right. The holder applies the press rule in its own event handler, flips `on` itself and
// draws `body`, then `stateText`.
class Toggle
{
public:
    Toggle(int x, int y, int width, int height, sf::Color base, const sf::Font& font);

    // Moves the face and the state text; the size stays.
    void SetPosition(int newX, int newY);
    // Replaces the on-text; shown from the next Update.
    void SetOnText(const std::string& text);
    // Replaces the off-text; shown from the next Update.
    void SetOffText(const std::string& text);

    // The press rule: a left press at the pointer, or a first-finger touch at its own
    // point, inside the hit rectangle. The holder flips `on` when it is true.
    bool IsPressedBy(const sf::Event& event, int mouseX, int mouseY) const;
    // Colours the face and sets the state text from `on`; no argument is needed.
    void Update(sf::Time step, int mouseX, int mouseY);

    sf::RoundedRectangleShape body;
    int x;
    int y;
    int width;
    int height;
    sf::Text stateText;
    sf::Color baseColor;
    std::string onText = "Enabled";
    std::string offText = "Disabled";
    bool on = false;

private:
    void PlaceStateText();
};
