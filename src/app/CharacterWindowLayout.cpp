/*
 * Computes plain positions, colours and labels for the small character windows: slot texts, the
 * companion title, floating notices, visible crit rows and the notice feed's rows. Texts are
 * centred by half their measured width and truncated, so callers measure a text first and pass its
 * size in. Every function only returns values except LayoutNoticeRows, which also marks the lines
 * of clients that have gone as inactive in the feed it is given.
 */
#include "app/CharacterWindowLayout.hpp"

#include "characters/CharacterStrings.hpp"

#include <algorithm>

namespace {

// Cuts toward zero, so -2.5 becomes -2, not -3.
float Trunc(float value)
{
    return static_cast<float>(static_cast<int>(value));
}

// The notice rows are 60 px high with 2 px between them.
constexpr int NoticeRowPitch = 62;
constexpr int NoticeRowHeight = 60;

const sf::Color Pink(255, 150, 150, 255);
const sf::Color Blue(115, 150, 255, 255);

} // namespace

SlotTextLook SlotText(ItemCode code)
{
    if (code == EmptyItemCode)
        return {"Empty", sf::Color(0, 255, 255, 80), 1.0f};
    // A real code gets an outline of 2 against the empty slot's 1.
    return {ItemCodeText(code), sf::Color(0, 255, 255, 255), 2.0f};
}

sf::Vector2f SlotTextPosition(int index, int columns, int cellSize, float textWidth)
{
    const int column = index % columns;
    const int row = index / columns;
    // Example: index 5 in 4 columns of 66 px with a 20 px text is column 1, row 1, so x = 66 + 3 +
    // trunc(32 - 10) = 91 and y = 69.
    return {static_cast<float>(cellSize * column + 3) + Trunc(32.0f - textWidth * 0.5f),
        static_cast<float>(cellSize * row + 3)};
}

sf::Vector2f CompanionTitlePosition(int companionWidth, float textWidth)
{
    // The width is halved as an integer first: width 301 and text 40 give 150 - 20 = 130.
    return {Trunc(static_cast<float>(companionWidth / 2) - textWidth * 0.5f), 3.0f};
}

FloatingNoticeGeometry PlaceFloatingNotice(float x, float y, sf::Vector2f textSize, int icon)
{
    FloatingNoticeGeometry g;
    g.boxPosition = {x - 2.0f, y};
    g.boxSize = {textSize.x + 4.0f, textSize.y + 4.0f};
    g.textPosition = {x, y};
    // The icon sits 16 px left of the text's right end and 22 px above its top; icon 1 or 2 picks
    // a 64 x 64 cell in the row at y 128, and any other value leaves iconCell empty.
    g.iconPosition = {x + textSize.x - 16.0f, y - 22.0f};
    if (icon == 1)
        g.iconCell = sf::IntRect(0, 128, 64, 64);
    else if (icon == 2)
        g.iconCell = sf::IntRect(64, 128, 64, 64);
    return g;
}

sf::Color CritNameColor(const VisibleCrit& crit)
{
    // Tested in this order; a later match wins.
    sf::Color color = sf::Color::White;
    // Example: kind 70 with state 20 ends pink, and kind 18 with state 4 ends pink too, since the
    // state test comes last.
    if (crit.kind == 70)
        color = Pink;
    if (crit.kind == 18 || crit.kind == 10)
        color = Blue;
    if (crit.state == 4 || crit.state == 20)
        color = Pink;
    return color;
}

sf::Color CritClassColor(const VisibleCrit& crit)
{
    // Yellow at 40 % or less only with state 0: 40 is yellow, 41 is white.
    if (crit.healthPercent <= 40 && crit.state == 0)
        return sf::Color(255, 255, 0, 255);
    return sf::Color::White;
}

std::string CritClassName(int classValue)
{
    static const std::vector<std::string> names = MakeClassNames();
    // The names are built once, on the first call.
    const int index = ClassNameIndex(std::max(classValue, 0)); // 0 is a merchant too
    return names[static_cast<std::size_t>(index)];
}

std::string CritHealthLabel(int healthPercent)
{
    return std::to_string(healthPercent) + "%";
}

std::vector<NoticeRow> LayoutNoticeRows(NoticeFeed& feed, int windowHeight, const std::vector<Client>& clients)
{
    std::vector<NoticeRow> rows;
    // The size is cast to int before the subtraction, so an empty feed gives -62 rather than a
    // wrapped value, and the loop then does not run.
    int offset = NoticeRowPitch * (static_cast<int>(feed.size()) - 1);
    for (std::size_t i = 0; i < feed.size(); ++i)
    {
        NoticeLine& line = feed[i];
        if (!line.active)
            continue;
        // A client has gone when no listed client has the line's process id; that line stays
        // inactive from then on.
        const bool clientLeft = std::none_of(clients.begin(), clients.end(),
            [&](const Client& client) { return client.processId == line.processId; });
        if (clientLeft)
        {
            line.active = false;
            continue;
        }
        // Example: three active lines in a 400 px window get tops 400 - 124 - 60 = 216, then 278,
        // then 340.
        rows.push_back({i, windowHeight - offset - NoticeRowHeight});
        offset -= NoticeRowPitch;
    }
    return rows;
}

sf::Vector2f NoticeTextPosition(int rowTop, sf::Vector2f textSize)
{
    // Example: a 100 x 20 text gets x 100 and y rowTop + 15.
    return {Trunc(150.0f - textSize.x * 0.5f), static_cast<float>(rowTop) + Trunc(25.0f - textSize.y * 0.5f)};
}
