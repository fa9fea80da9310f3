#include "widgets/ListBox.hpp"

#include "widgets/Latin1.hpp"
#include "widgets/WidgetCommon.hpp"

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
    if (index >= 0 && index < static_cast<int>(items.size()))
        items[static_cast<std::size_t>(index)].text = text;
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
    for (std::size_t i = 0; i < items.size(); ++i) {
        const int rowY = y + itemHeight * static_cast<int>(i);
        const sf::Vector2f position(static_cast<float>(x), static_cast<float>(rowY));
        rowBackground.setPosition(position);
        target.draw(rowBackground);
        checkSquare.setPosition(position);
        checkSquare.setFillColor(items[i].checked ? widgets::Darker(baseColor, 100) : baseColor);
        target.draw(checkSquare);
        itemText.setString(FromLatin1(items[i].text));
        itemText.setPosition(static_cast<float>(x + itemWidth / 6 + 6 + textOffsetX),
            static_cast<float>(rowY + 1 + textOffsetY));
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
    // The longest text is the first one of the greatest length in characters.
    const ListItem* longest = nullptr;
    for (const ListItem& item : items)
        if (longest == nullptr || item.text.size() > longest->text.size())
            longest = &item;
    if (longest == nullptr || itemText.getFont() == nullptr)
        return;

    sf::Text measure(FromLatin1(longest->text), *itemText.getFont(), itemText.getCharacterSize());
    const int measured = static_cast<int>(std::trunc(measure.getLocalBounds().width + 12.0f));
    const int widened = measured + measured / 6;
    // Rows only ever grow, and only when the longest text needs more than they have.
    if (widened <= itemWidth)
        return;
    itemWidth = widened;
    rowBackground.setSize(sf::Vector2f(static_cast<float>(itemWidth - 6), static_cast<float>(itemHeight - 6)));
    checkSquare.setSize(sf::Vector2f(static_cast<float>(itemWidth / 6), static_cast<float>(itemHeight - 6)));
    for (ListItem& item : items)
        item.hitRect.width = itemWidth;
}
