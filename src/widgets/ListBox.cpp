#include "widgets/ListBox.hpp"

#include "widgets/Latin1.hpp"
#include "widgets/VisibleText.hpp"
#include "widgets/WidgetCommon.hpp"

#include <algorithm>
#include <cmath>

ListBox::ListBox(int x, int y, int itemWidth, int itemHeight, sf::Color base, float inset, const sf::Font& font)
    : x(x), y(y), itemWidth(itemWidth), itemHeight(itemHeight), baseColor(base)
{
    const sf::Vector2f position(static_cast<float>(x), static_cast<float>(y));
    rowBackground.setSize(sf::Vector2f(static_cast<float>(itemWidth) - 2.0f * inset,
        static_cast<float>(itemHeight) - 2.0f * inset));
    rowBackground.setPosition(position);
    rowBackground.setFillColor(base);
    rowBackground.setOutlineColor(widgets::Darker(base, 70));
    rowBackground.setOutlineThickness(3.0f);

    checkSquare.setSize(sf::Vector2f(static_cast<float>(itemWidth / 6), static_cast<float>(itemHeight) - 2.0f * inset));
    checkSquare.setPosition(position);
    checkSquare.setFillColor(base);
    checkSquare.setOutlineColor(widgets::Darker(base, 70));
    checkSquare.setOutlineThickness(3.0f);

    itemText.setFont(font);
    itemText.setCharacterSize(14);
    itemText.setFillColor(sf::Color(0, 255, 0));
    itemText.setOutlineColor(sf::Color::Black);
    itemText.setOutlineThickness(1.0f);

    title.setFont(font);
    title.setCharacterSize(14);
    title.setOutlineColor(sf::Color::Black);
    title.setOutlineThickness(1.0f);
}

void ListBox::AddItem(const std::string& text)
{
    const int n = static_cast<int>(items.size());
    ListItem item;
    item.text = text;
    item.hitRect = sf::IntRect(x, y + itemHeight * n, itemWidth, itemHeight);
    items.push_back(item);
    WidenToFit();
}

void ListBox::SetItemText(int index, const std::string& text)
{
    if (index >= 0 && index < static_cast<int>(items.size())) {
        items[static_cast<std::size_t>(index)].text = text;
        // The longest row is looked for afresh at the next AddItem.
        longestRowCount = 0;
    }
}

void ListBox::SetTitle(const std::string& text)
{
    title.setString(FromLatin1(text));
    title.setPosition(static_cast<float>(x + 4), static_cast<float>(y - 17));
    showTitle = !text.empty();
}

void ListBox::SetTextColor(sf::Color color)
{
    itemText.setFillColor(color);
    itemText.setOutlineColor(sf::Color::Black);
    itemText.setOutlineThickness(1.0f);
}

const std::vector<int>& ListBox::GetSelected()
{
    checkedIndices.clear();
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i].checked)
            checkedIndices.push_back(static_cast<int>(i));
    return checkedIndices;
}

void ListBox::SetSelected(int index, bool checked)
{
    if (limit && maximum == 1) {
        for (ListItem& item : items)
            item.checked = false;
    } else if (limit && CheckedCount() >= maximum) {
        return;
    }
    if (index >= 0 && index < static_cast<int>(items.size()))
        items[static_cast<std::size_t>(index)].checked = checked;
}

bool ListBox::HandleEvent(const sf::Event& event, int mouseX, int mouseY)
{
    if (event.type == sf::Event::MouseButtonPressed) {
        if (event.mouseButton.button != sf::Mouse::Left)
            return false;
        const int row = HitRow(mouseX, mouseY);
        if (row < 0)
            return false;
        ListItem& clicked = items[static_cast<std::size_t>(row)];
        if (limit && maximum == 1) {
            for (ListItem& item : items)
                item.checked = false;
            clicked.checked = !clicked.checked;
        } else if (limit) {
            // At the cap even a click that would uncheck is refused, yet still counts as used.
            if (CheckedCount() < maximum)
                clicked.checked = !clicked.checked;
        } else {
            clicked.checked = !clicked.checked;
        }
        return true;
    }
    const bool scrollKey = event.type == sf::Event::KeyPressed
        && (event.key.code == sf::Keyboard::Up || event.key.code == sf::Keyboard::Down);
    if (event.type == sf::Event::MouseWheelMoved || scrollKey)
        return HitRow(mouseX, mouseY) >= 0;
    return false;
}

void ListBox::Draw(Canvas& target)
{
    // A list of many thousand rows, or a text of megabytes, would otherwise be laid out and
    // drawn in full at every frame, though a window shows a few dozen rows of a few hundred
    // pixels.
    const sf::View& view = target.getView();
    const sf::Vector2f centre = view.getCenter();
    const sf::Vector2f half = view.getSize() / 2.0f;
    // A row's outlines reach beyond it, and its text may reach below a row lower than the font.
    const float overhang = rowBackground.getOutlineThickness() + static_cast<float>(itemText.getCharacterSize());
    const CellSpan shown = VisibleCellSpan(y, itemHeight, static_cast<int>(items.size()),
        centre.y - half.y - overhang, centre.y + half.y + overhang);

    const int textX = x + itemWidth / 6 + 6 + textOffsetX;
    // The text is seen up to the row's right end or the view's, whichever comes first.
    const float textWidth = std::min(static_cast<float>(x + itemWidth), centre.x + half.x) - static_cast<float>(textX);
    for (std::size_t i = static_cast<std::size_t>(shown.first); i < static_cast<std::size_t>(shown.last); ++i) {
        const int rowY = y + itemHeight * static_cast<int>(i);
        const sf::Vector2f position(static_cast<float>(x), static_cast<float>(rowY));
        rowBackground.setPosition(position);
        target.draw(rowBackground);
        checkSquare.setPosition(position);
        checkSquare.setFillColor(items[i].checked ? widgets::Darker(baseColor, 100) : baseColor);
        target.draw(checkSquare);
        const std::string& text = items[i].text;
        // A row shows one line, as far as the row and the window reach.
        const std::size_t length = VisibleLineLength(text, textWidth, itemText);
        itemText.setString(FromLatin1(length < text.size() ? text.substr(0, length) : text));
        itemText.setPosition(static_cast<float>(textX), static_cast<float>(rowY + 1 + textOffsetY));
        target.draw(itemText);
    }
    if (showTitle)
        target.draw(title);
}

int ListBox::HitRow(int mouseX, int mouseY) const
{
    for (std::size_t i = 0; i < items.size(); ++i)
        if (widgets::Contains(items[i].hitRect, mouseX, mouseY))
            return static_cast<int>(i);
    return -1;
}

int ListBox::CheckedCount() const
{
    int count = 0;
    for (const ListItem& item : items)
        if (item.checked)
            ++count;
    return count;
}

void ListBox::WidenToFit()
{
    // The longest text is the first one of the greatest length in characters. Filling a list
    // adds its rows one by one, so only the new last row is compared, unless the rows changed
    // otherwise since the last call (emptied by the owner, or a text replaced).
    const std::size_t count = items.size();
    if (count == 0)
        return;
    const std::size_t newest = count - 1;
    std::size_t longest = longestRow;
    if (longestRowCount != newest || longest >= newest) {
        longest = 0;
        for (std::size_t i = 1; i < count; ++i)
            if (items[i].text.size() > items[longest].text.size())
                longest = i;
    } else if (items[newest].text.size() > items[longest].text.size()) {
        longest = newest;
    }
    const bool sameLongest = longestRowCount != 0 && longest == longestRow && longestRowCount == newest;
    longestRow = longest;
    longestRowCount = count;
    // The same longest text was measured before, and rows never narrow.
    if (sameLongest || itemText.getFont() == nullptr)
        return;

    // No window shows more of a row than its first thousand characters, and laying out a text
    // of megabytes to measure it would stall the program: longer texts are measured that far.
    const std::string& text = items[longest].text;
    constexpr std::size_t MeasuredLength = 1024;
    const sf::String measured = FromLatin1(text.size() > MeasuredLength ? text.substr(0, MeasuredLength) : text);
    sf::Text measure(measured, *itemText.getFont(), itemText.getCharacterSize());
    const int width = static_cast<int>(std::trunc(measure.getLocalBounds().width + 12.0f));
    const int widened = width + width / 6;
    // Rows only ever grow, and only when the longest text needs more than they have.
    if (widened <= itemWidth)
        return;
    itemWidth = widened;
    rowBackground.setSize(sf::Vector2f(static_cast<float>(itemWidth - 6), static_cast<float>(itemHeight - 6)));
    checkSquare.setSize(sf::Vector2f(static_cast<float>(itemWidth / 6), static_cast<float>(itemHeight - 6)));
    for (ListItem& item : items)
        item.hitRect.width = itemWidth;
}
