#include "widgets/ListBox.hpp"

#include "widgets/Latin1.hpp"
#include "widgets/WidgetTestUtil.hpp"

#include <SFML/Graphics/RenderTexture.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

using widgettest::Key;
using widgettest::MousePress;

std::vector<bool> Checked(const ListBox& list)
{
    std::vector<bool> flags;
    for (const ListItem& item : list.items)
        flags.push_back(item.checked);
    return flags;
}

void SetChecked(ListBox& list, const std::vector<bool>& flags)
{
    for (std::size_t i = 0; i < flags.size(); ++i)
        list.items[i].checked = flags[i];
}

// The row width a list widens to for its longest text: the text's width plus 12, and a sixth
// more for the check square.
int WidenedWidth(const std::string& text)
{
    const sf::Text measure(FromLatin1(text), widgettest::TestFont(), 14);
    const int w = static_cast<int>(std::trunc(measure.getLocalBounds().width + 12));
    return w + w / 6;
}

// Adding rows measures their text, so every list box test needs a display.
struct ListBoxFixture : testing::Test
{
    std::unique_ptr<ListBox> list;

    void SetUp() override
    {
        REQUIRE_DISPLAY();
        // The locker window's character list: rows of 180 x 22 from (6, 18).
        list = std::make_unique<ListBox>(6, 18, 180, 22, sf::Color(150, 150, 150), 1.0f, widgettest::TestFont());
        for (const char* name : {"Ann", "Bob", "Cid", "Dee"})
            list->AddItem(name);
    }

    // The middle of row i.
    static int RowY(int i) { return 18 + 22 * i + 11; }
};

TEST_F(ListBoxFixture, RowsKeepTheirPlaceAndWidth)
{
    ASSERT_EQ(list->items.size(), 4u);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(list->items[static_cast<std::size_t>(i)].hitRect, sf::IntRect(6, 18 + 22 * i, 180, 22)) << i;
    EXPECT_EQ(list->itemWidth, 180);
    EXPECT_EQ(Checked(*list), std::vector<bool>(4, false));
}

TEST_F(ListBoxFixture, LeftClickFollowsTheLimitRule)
{
    struct Case
    {
        const char* name;
        bool limit;
        int maximum;
        std::vector<bool> before;
        int row;
        std::vector<bool> after;
    };
    const Case cases[] = {
        {"single: unchecked row takes the choice", true, 1, {true, false, false, false}, 2, {false, false, true, false}},
        {"single: checked row stays checked", true, 1, {false, true, false, false}, 1, {false, true, false, false}},
        {"single: nothing checked yet", true, 1, {false, false, false, false}, 3, {false, false, false, true}},
        {"max 2: third row refused", true, 2, {true, true, false, false}, 2, {true, true, false, false}},
        {"max 2: unchecking refused too", true, 2, {true, true, false, false}, 0, {true, true, false, false}},
        {"max 2: below the cap inverts", true, 2, {true, false, false, false}, 3, {true, false, false, true}},
        {"max 2: below the cap unchecks", true, 2, {true, false, false, false}, 0, {false, false, false, false}},
        {"no limit: checks", false, 1, {true, true, false, false}, 2, {true, true, true, false}},
        {"no limit: unchecks", false, 1, {true, true, false, false}, 1, {true, false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        list->limit = c.limit;
        list->maximum = c.maximum;
        SetChecked(*list, c.before);
        EXPECT_TRUE(list->HandleEvent(MousePress(sf::Mouse::Left), 100, RowY(c.row)));
        EXPECT_EQ(Checked(*list), c.after);
    }
}

TEST_F(ListBoxFixture, LimitOffClickTwiceRestores)
{
    EXPECT_TRUE(list->HandleEvent(MousePress(sf::Mouse::Left), 6, 40));
    EXPECT_EQ(Checked(*list), (std::vector<bool>{false, true, false, false}));
    EXPECT_TRUE(list->HandleEvent(MousePress(sf::Mouse::Left), 185, 61));
    EXPECT_EQ(Checked(*list), std::vector<bool>(4, false));
}

TEST_F(ListBoxFixture, EventsThatMissOrAreNotClicks)
{
    // The rows cover x 6..185 and y 18..105.
    const widgettest::EventCase cases[] = {
        {"right press on a row", MousePress(sf::Mouse::Right), 100, RowY(1), false},
        {"middle press on a row", MousePress(sf::Mouse::Middle), 100, RowY(1), false},
        {"left press right of the rows", MousePress(sf::Mouse::Left), 186, RowY(1), false},
        {"left press left of the rows", MousePress(sf::Mouse::Left), 5, RowY(1), false},
        {"left press above the rows", MousePress(sf::Mouse::Left), 100, 17, false},
        {"left press below the rows", MousePress(sf::Mouse::Left), 100, 106, false},
        {"wheel over a row", widgettest::Wheel(), 100, RowY(3), true},
        {"Up over a row", Key(sf::Keyboard::Up), 100, RowY(0), true},
        {"Down over a row", Key(sf::Keyboard::Down), 185, 105, true},
        {"wheel outside", widgettest::Wheel(), 100, 106, false},
        {"Down outside", Key(sf::Keyboard::Down), 186, RowY(0), false},
        {"Left key over a row", Key(sf::Keyboard::Left), 100, RowY(0), false},
        {"left release on a row", widgettest::MouseRelease(sf::Mouse::Left), 100, RowY(0), false},
        {"touch on a row", widgettest::Touch(0, 100, RowY(0)), 100, RowY(0), false},
    };
    for (const widgettest::EventCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetChecked(*list, {false, true, false, false});
        EXPECT_EQ(list->HandleEvent(c.event, c.mouseX, c.mouseY), c.used);
        EXPECT_EQ(Checked(*list), (std::vector<bool>{false, true, false, false}));
    }
}

TEST_F(ListBoxFixture, EmptyListUsesNoEvent)
{
    list->items.clear();
    for (const sf::Event& event : {MousePress(sf::Mouse::Left), widgettest::Wheel(), Key(sf::Keyboard::Up)})
        EXPECT_FALSE(list->HandleEvent(event, 10, 20));
    EXPECT_TRUE(list->GetSelected().empty());
}

TEST_F(ListBoxFixture, SetSelectedFollowsTheLimitRule)
{
    struct Case
    {
        const char* name;
        bool limit;
        int maximum;
        std::vector<bool> before;
        int index;
        bool checked;
        std::vector<bool> after;
    };
    const Case cases[] = {
        {"single: checks one", true, 1, {true, false, false, false}, 2, true, {false, false, true, false}},
        {"single: false unchecks every row", true, 1, {false, true, false, false}, 3, false, {false, false, false, false}},
        {"single: index outside still clears", true, 1, {false, true, false, false}, 9, true, {false, false, false, false}},
        {"max 2 at the cap ignores unchecking", true, 2, {true, true, false, false}, 0, false, {true, true, false, false}},
        {"max 2 at the cap ignores checking", true, 2, {true, true, false, false}, 2, true, {true, true, false, false}},
        {"max 2 below the cap", true, 2, {true, false, false, false}, 2, true, {true, false, true, false}},
        {"no limit: sets the flag", false, 1, {true, true, false, false}, 1, false, {true, false, false, false}},
        {"no limit: negative index", false, 1, {true, false, false, false}, -1, true, {true, false, false, false}},
        {"no limit: index past the end", false, 1, {true, false, false, false}, 4, true, {true, false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        list->limit = c.limit;
        list->maximum = c.maximum;
        SetChecked(*list, c.before);
        list->SetSelected(c.index, c.checked);
        EXPECT_EQ(Checked(*list), c.after);
    }
}

TEST_F(ListBoxFixture, GetSelectedListsRowsTopToBottom)
{
    list->HandleEvent(MousePress(sf::Mouse::Left), 100, RowY(3));
    list->HandleEvent(MousePress(sf::Mouse::Left), 100, RowY(1));
    EXPECT_EQ(list->GetSelected(), (std::vector<int>{1, 3}));
    EXPECT_EQ(&list->GetSelected(), &list->checkedIndices);
    SetChecked(*list, {false, false, false, false});
    EXPECT_TRUE(list->GetSelected().empty());
}

TEST_F(ListBoxFixture, SetItemTextIgnoresIndicesOutsideTheRows)
{
    list->SetItemText(2, "Auto YP ON");
    list->SetItemText(-1, "x");
    list->SetItemText(4, "x");
    EXPECT_EQ(list->items[2].text, "Auto YP ON");
    EXPECT_EQ(list->items[0].text, "Ann");
    EXPECT_EQ(list->items[3].text, "Dee");
}

TEST_F(ListBoxFixture, TitleIsShownExactlyWhenNotEmpty)
{
    EXPECT_FALSE(list->showTitle);
    list->SetTitle("Available Characters");
    EXPECT_TRUE(list->showTitle);
    EXPECT_EQ(list->title.getPosition(), sf::Vector2f(10, 1));
    EXPECT_EQ(list->title.getCharacterSize(), 14u);
    list->SetTitle("");
    EXPECT_FALSE(list->showTitle);
}

TEST_F(ListBoxFixture, DrawPlacesEachRowAndItsText)
{
    list->items.resize(3);
    sf::RenderTexture target;
    ASSERT_TRUE(target.create(300, 150));
    TargetCanvas canvas(target);
    list->Draw(canvas);
    // The shapes and the text hold the last row's placement after drawing.
    EXPECT_EQ(list->rowBackground.getPosition(), sf::Vector2f(6, 62));
    EXPECT_EQ(list->rowBackground.getSize(), sf::Vector2f(178, 20));
    EXPECT_EQ(list->checkSquare.getPosition(), sf::Vector2f(6, 62));
    EXPECT_EQ(list->checkSquare.getSize(), sf::Vector2f(30, 20));
    EXPECT_EQ(list->itemText.getPosition(), sf::Vector2f(42, 63));

    list->textOffsetX = 0;
    list->textOffsetY = -2;
    list->Draw(canvas);
    EXPECT_EQ(list->itemText.getPosition(), sf::Vector2f(42, 61));
}

TEST_F(ListBoxFixture, CheckedRowsHaveADarkerSquare)
{
    SetChecked(*list, {true, false, false, true});
    list->SetTextColor(sf::Color::White);
    sf::RenderTexture target;
    ASSERT_TRUE(target.create(200, 120));
    TargetCanvas canvas(target);
    target.clear(sf::Color::Transparent);
    list->Draw(canvas);
    target.display();
    const sf::Image pixels = target.getTexture().copyToImage();
    const sf::Color checked(50, 50, 50, 255);
    const sf::Color unchecked(150, 150, 150, 255);
    for (int row = 0; row < 4; ++row) {
        SCOPED_TRACE(row);
        // The middle of the check square, left of the text.
        const sf::Color seen = pixels.getPixel(21, static_cast<unsigned int>(18 + 22 * row + 10));
        EXPECT_EQ(seen, row == 0 || row == 3 ? checked : unchecked);
    }
}

TEST_F(ListBoxFixture, RowsWidenOnlyForALongerText)
{
    const std::string longText = "A row text that is far too long for eighty pixels";
    ListBox narrow(3, 17, 80, 19, sf::Color(150, 150, 150), 1.0f, widgettest::TestFont());
    narrow.AddItem("ab");
    EXPECT_EQ(narrow.itemWidth, 80);
    narrow.AddItem(longText);

    const int widened = WidenedWidth(longText);
    ASSERT_GT(widened, 80);
    EXPECT_EQ(narrow.itemWidth, widened);
    EXPECT_EQ(narrow.rowBackground.getSize(), sf::Vector2f(static_cast<float>(widened - 6), 13));
    EXPECT_EQ(narrow.checkSquare.getSize(), sf::Vector2f(static_cast<float>(widened / 6), 13));
    for (const ListItem& item : narrow.items)
        EXPECT_EQ(item.hitRect.width, widened);
    EXPECT_EQ(narrow.items[1].hitRect, sf::IntRect(3, 36, widened, 19));

    // A shorter text never narrows the rows.
    narrow.AddItem("x");
    EXPECT_EQ(narrow.itemWidth, widened);
    EXPECT_EQ(narrow.items[2].hitRect, sf::IntRect(3, 55, widened, 19));
}

TEST_F(ListBoxFixture, TheLongestTextIsCountedInCharacters)
{
    const sf::Font& font = widgettest::TestFont();
    ASSERT_GT(WidenedWidth("WWWW"), WidenedWidth("iiiii"));

    // "WWWW" is wider on screen, but "iiiii" has more characters and stays the longest.
    ListBox list(0, 0, 10, 19, sf::Color(150, 150, 150), 1.0f, font);
    list.AddItem("iiiii");
    EXPECT_EQ(list.itemWidth, WidenedWidth("iiiii"));
    list.AddItem("WWWW");
    EXPECT_EQ(list.itemWidth, WidenedWidth("iiiii"));

    // Of equally long texts the first one counts.
    ListBox equal(0, 0, 10, 19, sf::Color(150, 150, 150), 1.0f, font);
    equal.AddItem("iiii");
    equal.AddItem("WWWW");
    EXPECT_EQ(equal.itemWidth, WidenedWidth("iiii"));
}

} // namespace
