#pragma once

#include "widgets/Canvas.hpp"

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/Text.hpp>
#include <SFML/System/Time.hpp>
#include <SFML/System/Vector2.hpp>
#include <SFML/Window/Event.hpp>

#include <string>
#include <vector>

// One tab of a tab bar.
struct Tab
{
    std::string label;
    bool selected = false;
    bool hasOwnTextColor = false;
    sf::Color textColor = sf::Color::Black;
    std::string noticeText;
    bool hasNotice = false;
};

// A row of equally wide tabs. A left press or first-finger touch selects a tab, a right
// press records which tab it hit. A tab's notice alternates with its label every 31 steps.
// The owner moves the bar by writing x, y, the bounds' corner and the frame's position,
// sizes it through the bounds' width and the frame's size, and reads and resets
// `selectedIndex` and `rightClickedIndex` directly.
class TabBar
{
public:
    TabBar(int x, int y, int tabWidth, int tabHeight, sf::Color base, const sf::Font& font);

    // Replaces every tab by one per comma-separated label; the selected index is kept.
    void SetTabs(const std::string& labels);
    // Gives one tab a notice; an index outside the tabs is ignored.
    void SetTabNotice(int index, const std::string& text);

    bool HandleEvent(const sf::Event& event, int mouseX, int mouseY);
    // Advances the blink timer; the pointer is not needed.
    void Update(const sf::Vector2i& mouse);
    // Draws the frame and the tabs that the target's view shows; tabs past its edges cost nothing.
    void Draw(Canvas& target);

    std::vector<Tab> tabs;
    sf::RectangleShape frame;
    sf::RectangleShape tabBody;
    sf::IntRect bounds;
    int x;
    int y;
    int tabWidth;
    int tabHeight;
    sf::Text text;
    sf::Color baseColor;
    sf::Time blinkTimer;
    int tabCount = 1;
    int selectedIndex = -1;
    int rightClickedIndex = -1;
    bool blinkPhase = false;

private:
    int IndexAt(int px) const;
    void Select(int index);
};
