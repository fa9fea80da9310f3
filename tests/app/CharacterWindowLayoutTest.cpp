// Positions, colours and texts of the small character windows: slot cells, the companion
// title, floating notices, visible crits and the notice window's rows.
#include "app/CharacterWindowLayout.hpp"

#include <gtest/gtest.h>

namespace {

// The name and class colours the crit rules should give, compared exactly with CritNameColor and
// CritClassColor.
const sf::Color Pink(255, 150, 150);
const sf::Color Blue(115, 150, 255);
const sf::Color Yellow(255, 255, 0);

// Every code is printed in decimal, so 0x2021 reads "8225" and the 16-bit extremes print in full.
// Only EmptyItemCode becomes "Empty", dimmed to alpha 80 with a 1 px outline instead of 2, in the
// same cyan.
TEST(CharacterWindowLayout, SlotTexts)
{
    const struct
    {
        ItemCode code;
        const char* text;
        std::uint8_t alpha;
        float outline;
    } cases[] = {
        {EmptyItemCode, "Empty", 80, 1.0f},
        {-300, "-300", 255, 2.0f},
        {0, "0", 255, 2.0f},
        {32767, "32767", 255, 2.0f},
        {-32768, "-32768", 255, 2.0f},
        {0x2021, "8225", 255, 2.0f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        const SlotTextLook look = SlotText(c.code);
        EXPECT_EQ(look.text, c.text);
        EXPECT_EQ(look.fill, sf::Color(0, 255, 255, c.alpha));
        EXPECT_EQ(look.outlineThickness, c.outline);
    }
}

// Expected points follow x = column * 66 + 3 + truncate(32 - width / 2) and y = row * 66 + 3, with
// column = index % columns and row = index / columns. Index 4 of 5 columns at width 41 gives 264 +
// 3 + truncate(11.5) = 278. Width 70 gives 66 + 3 - 3 = 66, the cell's own left edge.
TEST(CharacterWindowLayout, SlotTextPositions)
{
    const struct
    {
        int index, columns;
        float width;
        sf::Vector2f at;
    } cases[] = {
        {7, 6, 30.0f, {86.0f, 69.0f}},   // sack slot 7: column 1, row 1
        {0, 6, 0.0f, {35.0f, 3.0f}},
        {29, 6, 40.0f, {345.0f, 267.0f}}, // last sack slot: column 5, row 4
        {4, 5, 41.0f, {278.0f, 3.0f}},   // 32 - 20.5 truncates to 11
        {0, 5, 65.0f, {3.0f, 3.0f}},     // -0.5 truncates toward zero
        {1, 5, 70.0f, {66.0f, 3.0f}},    // a text wider than the cell starts left of it
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(SlotTextPosition(c.index, c.columns, 66, c.width), c.at);
    }
}

TEST(CharacterWindowLayout, CompanionTitleIsCentred)
{
    EXPECT_EQ(CompanionTitlePosition(200, 50.0f), sf::Vector2f(75.0f, 3.0f));
    EXPECT_EQ(CompanionTitlePosition(200, 51.0f), sf::Vector2f(74.0f, 3.0f));
    EXPECT_EQ(CompanionTitlePosition(201, 0.0f), sf::Vector2f(100.0f, 3.0f));
}

TEST(CharacterWindowLayout, FloatingNoticeBoxTextAndIcon)
{
    // The box starts 2 px left of the text and is 4 px wider and taller. The icon sits at (x +
    // width - 16, y - 22) = (47, 478). Icon 2 picks the second 64 px cell of the row at y 128.
    const FloatingNoticeGeometry g = PlaceFloatingNotice(3.0f, 500.0f, {60.0f, 12.0f}, 2);
    EXPECT_EQ(g.boxPosition, sf::Vector2f(1.0f, 500.0f));
    EXPECT_EQ(g.boxSize, sf::Vector2f(64.0f, 16.0f));
    EXPECT_EQ(g.textPosition, sf::Vector2f(3.0f, 500.0f));
    EXPECT_EQ(g.iconPosition, sf::Vector2f(47.0f, 478.0f));
    EXPECT_EQ(g.iconCell, sf::IntRect(64, 128, 64, 64));

    // The icon is placed at float coordinates, not truncated.
    const FloatingNoticeGeometry h = PlaceFloatingNotice(3.0f, 100.5f, {10.25f, 12.0f}, 1);
    EXPECT_EQ(h.iconPosition, sf::Vector2f(-2.75f, 78.5f));
    EXPECT_EQ(h.iconCell, sf::IntRect(0, 128, 64, 64));

    // Of the icons tried, 0, 3 and -1 give no cell, while 1 and 2 above give cells at x 0 and 64.
    for (int icon : {0, 3, -1})
        EXPECT_FALSE(PlaceFloatingNotice(3.0f, 0.0f, {1.0f, 1.0f}, icon).iconCell.has_value()) << icon;
}

// In these cases the name is pink for kind 70 or state 4 or 20, blue for kinds 18 and 10, and
// otherwise white. The class is yellow only where health is 40 or below and state is 0, so health
// 41, health 50 and any nonzero state give white.
TEST(CharacterWindowLayout, CritColours)
{
    const struct
    {
        int kind, health, state;
        sf::Color name, klass;
    } cases[] = {
        {70, 40, 0, Pink, Yellow},
        {70, 41, 0, Pink, sf::Color::White},
        {18, 100, 0, Blue, sf::Color::White},
        {10, 0, 0, Blue, Yellow},
        {18, 40, 4, Pink, sf::Color::White},  // the state rule wins over the kind rule
        {10, 50, 20, Pink, sf::Color::White},
        {5, 40, 4, Pink, sf::Color::White},
        {5, 40, 1, sf::Color::White, sf::Color::White},
        {5, 10, 0, sf::Color::White, Yellow}, // no rule: white, whatever came before
        {1, -5, 0, sf::Color::White, Yellow},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.kind << " " << c.health << " " << c.state);
        VisibleCrit crit;
        crit.present = true;
        crit.kind = c.kind;
        crit.healthPercent = c.health;
        crit.state = c.state;
        EXPECT_EQ(CritNameColor(crit), c.name);
        EXPECT_EQ(CritClassColor(crit), c.klass);
    }
}

// The single-bit values 1, 2, 4, 8, 16 and 64 each have a name, and so do 3 and 33. Every other
// value tried, including 32 alone, 5, 65, 0 and negatives, falls back to "Merchant".
TEST(CharacterWindowLayout, CritClassNamesAndLabels)
{
    const struct
    {
        int value;
        const char* name;
    } cases[] = {
        {1, "Fighter"}, {2, "Mentalist"}, {3, "Fighter/Mentalist"}, {4, "Martial Artist"},
        {8, "Healer"}, {16, "Thief"}, {33, "Paladin"}, {64, "Barbarian"},
        {0, "Merchant"}, {5, "Merchant"}, {32, "Merchant"}, {65, "Merchant"}, {-1, "Merchant"},
        {-128, "Merchant"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CritClassName(c.value), c.name) << c.value;
    EXPECT_EQ(CritHealthLabel(40), "40%");
    EXPECT_EQ(CritHealthLabel(0), "0%");
}

// Three clients, pids 11, 22 and 33, each own one active line in the feed, in that order, so line
// index and client position agree.
class NoticeRows : public testing::Test
{
protected:
    void SetUp() override
    {
        for (std::uint32_t pid : {11u, 22u, 33u})
            clients.push_back(MakeClient(pid));
        for (std::uint32_t pid : {11u, 22u, 33u})
            feed.push_back({"line " + std::to_string(pid), true, pid});
    }

    // Lists the top of each laid-out row for a window of the given height, 370 by default.
    std::vector<int> Tops(int height = 370)
    {
        std::vector<int> tops;
        for (const NoticeRow& row : LayoutNoticeRows(feed, height, clients))
            tops.push_back(row.top);
        return tops;
    }

    std::vector<Client> clients;
    NoticeFeed feed;
};

TEST_F(NoticeRows, NewestAtTheBottom)
{
    // Rows are 62 px apart, and the last one starts 60 px above the window's bottom: 370 - 60 =
    // 310, then 248 and 186. At height 500 the newest line, index 2, lands at 440.
    EXPECT_EQ(Tops(), (std::vector<int>{186, 248, 310}));
    const std::vector<NoticeRow> rows = LayoutNoticeRows(feed, 500, clients);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[2].line, 2u);
    EXPECT_EQ(rows[2].top, 440);
    feed.resize(1);
    EXPECT_EQ(Tops(), (std::vector<int>{310}));
    feed.clear();
    EXPECT_TRUE(Tops().empty());
}

TEST_F(NoticeRows, AnInactiveLineTakesNoRow)
{
    feed[0].active = false;
    EXPECT_EQ(Tops(), (std::vector<int>{186, 248})); // the bottom row stays empty
    const std::vector<NoticeRow> rows = LayoutNoticeRows(feed, 370, clients);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].line, 1u);
    EXPECT_EQ(rows[1].line, 2u);
}

TEST_F(NoticeRows, ALineWhoseClientLeftIsInactiveForGood)
{
    // LayoutNoticeRows writes to the feed itself: a line whose pid matches no client is marked
    // inactive during layout.
    clients.erase(clients.begin() + 1); // pid 22 gone
    EXPECT_EQ(Tops(), (std::vector<int>{186, 248}));
    EXPECT_FALSE(feed[1].active);
    EXPECT_TRUE(feed[0].active);
    EXPECT_TRUE(feed[2].active);

    // A client returning with the same pid does not bring its line back; once cleared, active
    // stays false.
    clients.push_back(MakeClient(22)); // the same pid again
    EXPECT_EQ(Tops(), (std::vector<int>{186, 248}));
    EXPECT_FALSE(feed[1].active);

    clients.clear();
    EXPECT_TRUE(Tops().empty());
    for (const NoticeLine& line : feed)
        EXPECT_FALSE(line.active);
}

TEST(CharacterWindowLayout, NoticeTextIsCentredOnItsLine)
{
    // The text is centred on a 300 px wide, 50 px tall line: x = truncate((300 - width) / 2) and y
    // = top + truncate(25 - height / 2). So 186 + truncate(17.5) gives 203.
    EXPECT_EQ(NoticeTextPosition(186, {100.0f, 15.0f}), sf::Vector2f(100.0f, 203.0f));
    EXPECT_EQ(NoticeTextPosition(0, {301.0f, 50.0f}), sf::Vector2f(0.0f, 0.0f)); // -0.5 truncates to 0
    EXPECT_EQ(NoticeTextPosition(10, {0.0f, 0.0f}), sf::Vector2f(150.0f, 35.0f));
}

} // namespace
