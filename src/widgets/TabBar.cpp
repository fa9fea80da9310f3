/*
 * Draws a row of equal-width tabs inside a frame with a darker edge, and turns clicks and
 * first-finger touches into a selection. SetTabs rebuilds the tabs from a comma-separated string
 * and sets the width of bounds to match them. HandleEvent maps an x position to a tab index
 * through IndexAt, and Draw draws only the tabs inside the target's view. Update toggles
 * blinkPhase, which makes Draw alternate a tab's notice text with its label.
 */
#include "widgets/TabBar.hpp"

#include "widgets/Latin1.hpp"
#include "widgets/Split.hpp"
#include "widgets/TimePerFrame.hpp"
#include "widgets/VisibleText.hpp"
#include "widgets/WidgetCommon.hpp"

#include <algorithm>
#include <cmath>
#include <iostream>

TabBar::TabBar(int x, int y, int tabWidth, int tabHeight, sf::Color base, const sf::Font& font)
    : bounds(x, y, tabWidth, tabHeight), x(x), y(y), tabWidth(tabWidth), tabHeight(tabHeight), baseColor(base)
{
    text.setFont(font);
    text.setCharacterSize(14);
    // Draw replaces this origin for each tab through widgets::CentreOrigin before placing the
    // text.
    text.setOrigin(static_cast<float>(tabWidth / 2), static_cast<float>(tabHeight / 2));
    text.setOutlineColor(sf::Color::Black);
    text.setOutlineThickness(1.0f);
    text.setFillColor(sf::Color::White);

    // Negative outlines are drawn inside the rectangles.
    frame.setFillColor(base);
    frame.setOutlineColor(widgets::Darker(base, 25));
    frame.setOutlineThickness(-2.0f);
    // The frame reaches 4 px past the tab area on every side.
    frame.setPosition(static_cast<float>(x - 4), static_cast<float>(y - 4));
    frame.setSize(sf::Vector2f(static_cast<float>(tabWidth + 8), static_cast<float>(tabHeight + 8)));

    tabBody.setFillColor(base);
    tabBody.setOutlineColor(widgets::Darker(base, 25));
    tabBody.setOutlineThickness(-2.0f);
    tabBody.setSize(sf::Vector2f(static_cast<float>(tabWidth), static_cast<float>(tabHeight)));

    // Until SetTabs, there is one tab labelled "0" and bounds stay one tab wide.
    Tab first;
    first.label = "0";
    tabs.push_back(first);
}

void TabBar::SetTabs(const std::string& labels)
{
    tabs.clear();
    // An old right-clicked index may not name a tab in the new list.
    rightClickedIndex = -1;
    std::vector<std::string> pieces;
    // "a,,b" gives three tabs with an empty middle label, a trailing comma adds no tab, and an
    // empty string gives no tabs and zero width.
    Split(labels, ',', pieces);
    tabCount = static_cast<int>(pieces.size());
    bounds.width = tabWidth * tabCount;
    for (const std::string& piece : pieces) {
        Tab tab;
        tab.label = piece;
        tabs.push_back(tab);
    }
}

void TabBar::SetTabNotice(int index, const std::string& notice)
{
    // An index outside the tabs is ignored; this method never clears hasNotice.
    if (index < 0 || index >= static_cast<int>(tabs.size()))
        return;
    Tab& tab = tabs[static_cast<std::size_t>(index)];
    tab.hasNotice = true;
    tab.noticeText = notice;
}

bool TabBar::HandleEvent(const sf::Event& event, int mouseX, int mouseY)
{
    // Touches use the event's own coordinates, not mouseX and mouseY.
    if (widgets::IsFirstFingerTouch(event)) {
        const int tx = event.touch.x;
        const int ty = event.touch.y;
        std::cout << "Touched at " << tx << ", " << ty;
        // A touch outside the bar is not consumed, so other widgets can still take it.
        if (!widgets::Contains(bounds, tx, ty))
            return false;
        std::cout << ". Is in bounds. ";
        const int index = IndexAt(tx);
        std::cout << ". index is " << index;
        if (tabs.empty()) {
            std::cout << " but it is empty! HaHa" << std::endl;
            return true;
        }
        for (std::size_t i = 0; i < tabs.size(); ++i) {
            tabs[i].selected = false;
            if (static_cast<int>(i) == index) {
                std::cout << " tab matching index found!" << std::endl;
                tabs[i].selected = true;
                selectedIndex = index;
            }
        }
        return true;
    }
    // Only presses inside the bar are handled; releases, moves and presses outside pass through.
    if (event.type != sf::Event::MouseButtonPressed || !widgets::Contains(bounds, mouseX, mouseY))
        return false;
    if (event.mouseButton.button == sf::Mouse::Left) {
        Select(IndexAt(mouseX));
        return true;
    }
    if (event.mouseButton.button == sf::Mouse::Right) {
        // Records the tab without selecting it; this is -1 when tabWidth is not positive.
        rightClickedIndex = IndexAt(mouseX);
        return true;
    }
    // Other buttons are not consumed, even inside the bar.
    return false;
}

void TabBar::Update(const sf::Vector2i&)
{
    // sf::Time holds whole microseconds, so this flips every 31st step, not every 30th.
    blinkTimer += TimePerFrame;
    if (blinkTimer >= sf::seconds(1.0f)) {
        blinkPhase = !blinkPhase;
        // The timer is reset to zero rather than reduced by one second, so leftover time is
        // dropped.
        blinkTimer = sf::Time::Zero;
    }
}

void TabBar::Draw(Canvas& target)
{
    target.draw(frame);
    const sf::View& view = target.getView();
    // The view's horizontal extent, for example 0 to 800 for centre 400 and width 800; only tabs
    // from first up to, but not including, last are drawn.
    const CellSpan shown = VisibleCellSpan(x, tabWidth, static_cast<int>(tabs.size()),
        view.getCenter().x - view.getSize().x / 2.0f, view.getCenter().x + view.getSize().x / 2.0f);
    for (std::size_t i = static_cast<std::size_t>(shown.first); i < static_cast<std::size_t>(shown.last); ++i) {
        const Tab& tab = tabs[i];
        const int left = x + static_cast<int>(i) * tabWidth;
        tabBody.setPosition(static_cast<float>(left), static_cast<float>(y));
        if (tab.selected) {
            // tabBody is shared by all tabs, so both branches set its colours anew for each tab.
            tabBody.setFillColor(widgets::Darker(baseColor, 25));
            tabBody.setOutlineColor(sf::Color::Black);
        } else {
            tabBody.setFillColor(baseColor);
            tabBody.setOutlineColor(widgets::Darker(baseColor, 25));
        }
        target.draw(tabBody);

        if (tab.hasOwnTextColor)
            text.setFillColor(tab.textColor);
        // A notice shows only while blinkPhase is on, so it flashes in step with Update.
        text.setString(FromLatin1(tab.hasNotice && blinkPhase ? tab.noticeText : tab.label));
        widgets::CentreOrigin(text);
        text.setPosition(static_cast<float>(left + tabWidth / 2), static_cast<float>(y + tabHeight / 2));
        target.draw(text);
        // Restores the default, so a tab without its own colour is drawn white.
        text.setFillColor(sf::Color::White);
    }
}

int TabBar::IndexAt(int px) const
{
    // Integer division truncates toward zero, as the hit rule expects. A bar without width
    // has no tab to hit.
    if (tabWidth <= 0)
        return -1;
    // With x 10 and tabWidth 50, px 135 gives 2, and px 5 gives -5 / 50 = 0.
    return (px - x) / tabWidth;
}

void TabBar::Select(int index)
{
    // A press past the last tab clears every tab but keeps the old selected index.
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        // At most one tab ends selected; for an index in range, exactly one.
        tabs[i].selected = static_cast<int>(i) == index;
        if (tabs[i].selected)
            selectedIndex = index;
    }
}
