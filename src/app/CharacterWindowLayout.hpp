#pragma once

#include "characters/NoticeFeed.hpp"
#include "client/Client.hpp"

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <SFML/System/Vector2.hpp>

#include <optional>
#include <string>
#include <vector>

// Where and how the small character windows place their texts, as plain values.

// The slot texts of the sack, pouch and belt windows.
struct SlotTextLook
{
    std::string text;
    sf::Color fill;
    float outlineThickness = 1.0f;
};

// "Empty" dimmed for an empty slot, else the code as a signed number at full opacity.
SlotTextLook SlotText(ItemCode code);

// Top-left corner of slot index's text in a grid of columns cells of cellSize pixels, the text
// centred in its cell by its width.
sf::Vector2f SlotTextPosition(int index, int columns, int cellSize, float textWidth);

// Companion window title: centred by its width on a window of companionWidth, 3 px from the top.
sf::Vector2f CompanionTitlePosition(int companionWidth, float textWidth);

// One floating notice in its companion window.
struct FloatingNoticeGeometry
{
    sf::Vector2f boxPosition;
    sf::Vector2f boxSize;
    sf::Vector2f textPosition;
    sf::Vector2f iconPosition;
    std::optional<sf::IntRect> iconCell; // none: the icon keeps the cell it had
};
FloatingNoticeGeometry PlaceFloatingNotice(float x, float y, sf::Vector2f textSize, int icon);

// Visible crits: a crit's name colour (white unless a rule colours it) and its class colour.
sf::Color CritNameColor(const VisibleCrit& crit);
sf::Color CritClassColor(const VisibleCrit& crit);
// The crit's class name; a value the game does not name, negative ones included, is a merchant.
std::string CritClassName(int classValue);
// The crit's health bar label.
std::string CritHealthLabel(int healthPercent);
inline constexpr int CritRowHeight = 20;
inline constexpr int CritFirstRowY = 3;

// One drawn line of the notice window: its position in the feed and its row's top.
struct NoticeRow
{
    std::size_t line = 0;
    int top = 0;
};

// The notice window's rows, the newest at the bottom: inactive lines take no row, and a line
// whose client has gone is made inactive for good.
std::vector<NoticeRow> LayoutNoticeRows(NoticeFeed& feed, int windowHeight, const std::vector<Client>& clients);

// A notice line's text, centred on the 300 x 60 line background whose top is rowTop.
sf::Vector2f NoticeTextPosition(int rowTop, sf::Vector2f textSize);
