#include "widgets/ListBox.hpp"

#include "widgets/Latin1.hpp"
#include "widgets/WidgetTestUtil.hpp"

#include <SFML/Graphics/RenderTexture.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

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

// The picture a list box draws into a target of the given size whose view shows the span from
// `top` down.
sf::Image DrawnPicture(ListBox& list, unsigned int width, unsigned int height, float top)
{
    sf::RenderTexture target;
    TargetCanvas canvas(target);
    EXPECT_TRUE(target.create(width, height));
    target.setView(sf::View(sf::FloatRect(0.0f, top, static_cast<float>(width), static_cast<float>(height))));
    target.clear(sf::Color::Transparent);
    list.Draw(canvas);
    target.display();
    return target.getTexture().copyToImage();
}

// The rows of `image` from `top` on, `height` of them.
sf::Image Band(const sf::Image& image, unsigned int top, unsigned int height)
{
    sf::Image band;
    band.create(image.getSize().x, height);
    band.copy(image, 0, 0, sf::IntRect(0, static_cast<int>(top), static_cast<int>(image.getSize().x), static_cast<int>(height)));
    return band;
}

bool SamePixels(const sf::Image& a, const sf::Image& b)
{
    if (a.getSize() != b.getSize())
        return false;
    const std::size_t bytes = static_cast<std::size_t>(a.getSize().x) * a.getSize().y * 4;
    return std::equal(a.getPixelsPtr(), a.getPixelsPtr() + bytes, b.getPixelsPtr());
}

// A name with pairs the font kerns, and letters from above 0x7f.
std::string LongName(std::size_t length)
{
    std::string name;
    while (name.size() < length)
        name += "AVATAR Wave To Yvonne, LT Ty \xe9t\xe9 ";
    name.resize(length);
    return name;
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

// The rows widen for the longest text of all rows at each AddItem, also for a row emptied and
// filled again by the owner, or one whose text was replaced since.
TEST_F(ListBoxFixture, EveryRowCountsForTheWidthAfterTheListChanged)
{
    const std::string longer = "A locker name longer than the rows are wide";
    const std::string longest = "A locker name longer still than the other long locker name";
    ASSERT_GT(WidenedWidth(longer), 180);
    ASSERT_GT(WidenedWidth(longest), WidenedWidth(longer));

    // Emptied and filled again: the first new row is measured.
    list->items.clear();
    list->AddItem(longer);
    list->AddItem("Bob");
    EXPECT_EQ(list->itemWidth, WidenedWidth(longer));

    // A text replaced by a longer one counts at the next AddItem.
    list->SetItemText(1, longest);
    EXPECT_EQ(list->itemWidth, WidenedWidth(longer));
    list->AddItem("Cid");
    EXPECT_EQ(list->itemWidth, WidenedWidth(longest));

    // Emptied and filled with short names: nothing narrows.
    list->items.clear();
    for (const char* name : {"Ann", "Bob"})
        list->AddItem(name);
    EXPECT_EQ(list->itemWidth, WidenedWidth(longest));
    for (const ListItem& item : list->items)
        EXPECT_EQ(item.hitRect.width, WidenedWidth(longest));
}

// Choosing a character whose lockers include one named with megabytes stalled the program
// while each AddItem laid the whole name out to measure it. No window shows more of a row than
// its first thousand characters, and a name is measured that far.
TEST_F(ListBoxFixture, ALongNameIsMeasuredAsFarAsAWindowCouldShowIt)
{
    const std::string name = LongName(100'000);
    ListBox lockers(234, 18, 180, 22, sf::Color(150, 150, 150), 1.0f, widgettest::TestFont());
    for (int i = 0; i < 27; ++i)
        lockers.AddItem(i == 3 ? name : "Locker " + std::to_string(i));
    const int width = WidenedWidth(name.substr(0, 1024));
    EXPECT_GT(width, 2 * 715);
    EXPECT_EQ(lockers.itemWidth, width);
    EXPECT_EQ(lockers.items[26].hitRect.width, width);
}

// A names file of 100,000 lines made a list of 100,000 lockers, every one of them laid out and
// drawn at every frame. Only the rows a window can show are drawn now: after drawing, the row
// shapes and the text hold the last row drawn, which is one near the window's bottom edge.
TEST_F(ListBoxFixture, DrawReachesOnlyTheRowsTheWindowShows)
{
    list->items.clear();
    for (int i = 0; i < 100'000; ++i)
        list->items.push_back(ListItem{"Locker " + std::to_string(i), false, {}});
    sf::RenderTexture target;
    TargetCanvas canvas(target);
    ASSERT_TRUE(target.create(300, 150));
    list->Draw(canvas);
    // Rows 0 to 5 reach into the 150 px (row 5 spans y 128 to 150).
    const float lastRowY = list->rowBackground.getPosition().y;
    EXPECT_GE(lastRowY, 18 + 22 * 5);
    EXPECT_LT(lastRowY, 150 + 22);
    const int lastRow = (static_cast<int>(lastRowY) - 18) / 22;
    EXPECT_EQ(ToLatin1(list->itemText.getString()), "Locker " + std::to_string(lastRow));

    // A view further down: the rows drawn are those it shows.
    target.setView(sf::View(sf::FloatRect(0.0f, 22'000.0f, 300.0f, 150.0f)));
    list->Draw(canvas);
    const float lastScrolledY = list->rowBackground.getPosition().y;
    EXPECT_GE(lastScrolledY, 22'000.0f + 150.0f - 22.0f);
    EXPECT_LT(lastScrolledY, 22'000.0f + 150.0f + 22.0f);
}

// Leaving out the rows outside the window changes nothing it shows: a short window shows, pixel
// for pixel, what a window tall enough for every row shows over the same span, also for a span
// that starts or ends inside a row.
TEST_F(ListBoxFixture, RowsLeftOutAreNoneThatCouldBeSeen)
{
    list->items.clear();
    for (int i = 0; i < 40; ++i)
        list->AddItem("Locker g" + std::to_string(i));
    list->SetSelected(7, true);
    list->SetTitle("Lockers");
    const sf::Image whole = DrawnPicture(*list, 300, 18 + 22 * 40 + 20, 0.0f);
    for (const unsigned int top : {0u, 40u, 161u, 300u, 700u}) {
        SCOPED_TRACE(top);
        EXPECT_TRUE(SamePixels(DrawnPicture(*list, 300, 90, static_cast<float>(top)), Band(whole, top, 90)));
    }
}

// A name of megabytes was laid out whole at every frame (a core kept busy by one 5 MB name); it
// is drawn cut where the window ends, and the window shows exactly what the whole name showed.
TEST_F(ListBoxFixture, ALongNameIsDrawnCutWhereTheWindowEnds)
{
    const std::string name = LongName(2'000);
    ListBox wide(6, 18, 180, 22, sf::Color(150, 150, 150), 1.0f, widgettest::TestFont());
    wide.AddItem(name);
    // The row reaches far beyond the 300 px window.
    ASSERT_GT(wide.itemWidth, 3'000);

    sf::RenderTexture target;
    TargetCanvas canvas(target);
    ASSERT_TRUE(target.create(300, 60));
    target.clear(sf::Color::Transparent);
    wide.Draw(canvas);
    target.display();
    const sf::Image cut = target.getTexture().copyToImage();
    const std::size_t drawn = wide.itemText.getString().getSize();
    EXPECT_LT(drawn, 60u);
    EXPECT_EQ(ToLatin1(wide.itemText.getString()), name.substr(0, drawn));

    // The same row with the whole name: the shapes hold the row's place after drawing.
    target.clear(sf::Color::Transparent);
    target.draw(wide.rowBackground);
    target.draw(wide.checkSquare);
    sf::Text whole = wide.itemText;
    whole.setString(FromLatin1(name));
    target.draw(whole);
    target.display();
    EXPECT_TRUE(SamePixels(cut, target.getTexture().copyToImage()));

    // A name far longer still costs no more.
    wide.items[0].text = LongName(5'000'000);
    wide.Draw(canvas);
    EXPECT_EQ(wide.itemText.getString().getSize(), drawn);
}

// A row shows its text as far as the row reaches, and one line of it.
TEST_F(ListBoxFixture, ARowTextIsCutAtTheRowsEndAndItsFirstLineBreak)
{
    sf::RenderTexture target;
    TargetCanvas canvas(target);
    ASSERT_TRUE(target.create(400, 150));
    // Texts set after the rows were sized do not widen them.
    list->SetItemText(0, LongName(500));
    list->SetItemText(1, "Ann\nBob");
    list->items.resize(2);
    list->Draw(canvas);
    EXPECT_EQ(ToLatin1(list->itemText.getString()), "Ann");

    list->items.resize(1);
    list->Draw(canvas);
    const std::size_t drawn = list->itemText.getString().getSize();
    EXPECT_LT(drawn, 40u);
    // Nothing the row could show is left out: the drawn text reaches the row's right end at 186.
    const sf::FloatRect bounds = list->itemText.getGlobalBounds();
    EXPECT_GE(bounds.left + bounds.width, 186.0f);
    EXPECT_LT(bounds.left + bounds.width, 186.0f + 40.0f);
}

} // namespace
