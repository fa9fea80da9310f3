#pragma once

#include "widgets/Canvas.hpp"

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/Text.hpp>
#include <SFML/Window/Event.hpp>

#include <cstddef>
#include <string>
#include <vector>

// One row of a list box.
struct ListItem
{
    std::string text;
    bool checked = false;
    sf::IntRect hitRect;
};

// A vertical check list. With `limit` on, `maximum` caps the checked rows; a maximum of 1
// makes it a single choice where the clicked row always ends checked. The owner sets the
// limit, reads the rows' checked flags and may empty `items` directly; row texts change
// through AddItem and SetItemText.
class ListBox
{
public:
    ListBox(int x, int y, int itemWidth, int itemHeight, sf::Color base, float inset, const sf::Font& font);

    // Appends a row below the last one; rows widen, never narrow, to fit the longest text.
    void AddItem(const std::string& text);
    // Replaces one row's text; an index outside the rows is ignored.
    void SetItemText(int index, const std::string& text);
    // The title above the list is shown exactly when the text is not empty.
    void SetTitle(const std::string& text);
    // Row texts in this colour with a black outline of 1 px.
    void SetTextColor(sf::Color color);
    // Refills and returns the checked row indices, top to bottom.
    const std::vector<int>& GetSelected();
    // Checks or unchecks one row under the limit rule.
    void SetSelected(int index, bool checked);

    // A left click checks or unchecks a row; wheel and Up/Down over a row are swallowed.
    bool HandleEvent(const sf::Event& event, int mouseX, int mouseY);

    // Rows, check squares, texts and the title; only the rows and the part of each text that
    // the target's view can show.
    void Draw(Canvas& target);

    std::vector<ListItem> items;
    sf::RectangleShape rowBackground;
    sf::RectangleShape checkSquare;
    std::vector<int> checkedIndices;
    int x;
    int y;
    int itemWidth;
    int itemHeight;
    int textOffsetX = 0;
    int textOffsetY = 0;
    sf::Text title;
    bool showTitle = false;
    sf::Text itemText;
    sf::Color baseColor;
    bool limit = false;
    int maximum = 1;

private:
    int HitRow(int mouseX, int mouseY) const;
    int CheckedCount() const;
    void WidenToFit();

    // The row with the longest text as of the last AddItem, and how many rows there were then.
    std::size_t longestRow = 0;
    std::size_t longestRowCount = 0;
};
