// The small character windows drawn into a texture through the application's own drawing code:
// slot cells of the sack, pouch and belt, visible crits, the notice feed, the companion title,
// and the red frame only while a window is dragged.
#include "app/Quenlow.hpp"
#include "widgets/Latin1.hpp"
#include "fakes/QuenlowTest.hpp"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTexture.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

using Paint = std::function<void(Canvas&)>;
using PixelTest = std::function<bool(sf::Color)>;

// Each colour test allows a few units of slack per channel, so antialiased or blended pixels still
// count. It also asks for near-full alpha, so half-covered edge pixels are ignored.
bool IsRed(sf::Color c) { return c.r >= 250 && c.g <= 5 && c.b <= 5 && c.a >= 250; }
bool IsBlack(sf::Color c) { return c.r <= 5 && c.g <= 5 && c.b <= 5 && c.a >= 250; }
bool IsBrightCyan(sf::Color c) { return c.r <= 5 && c.g >= 250 && c.b >= 250 && c.a >= 250; }
// The "Empty" fill (0, 255, 255, 80) blended over its black outline.
bool IsDimCyan(sf::Color c) { return c.r <= 5 && c.g >= 60 && c.g <= 82 && c.g == c.b && c.a >= 250; }
// Catches bright and dim cyan alike, including partly transparent pixels: it only asks for equal
// green and blue of at least 40 and some alpha.
bool IsCyanAtAll(sf::Color c) { return c.r <= 5 && c.g >= 40 && c.g == c.b && c.a > 0; }
bool IsSeen(sf::Color c) { return c.a > 0; }
// Exact RGB match at near-full alpha, for the fixed colours the crit and notice drawing uses.
bool Is(sf::Color c, sf::Color want) { return c.r == want.r && c.g == want.g && c.b == want.b && c.a >= 250; }

// The first pixel (row by row) in area that passes; none gives (-1, -1).
sf::Vector2i Find(const sf::Image& image, sf::IntRect area, const PixelTest& test)
{
    // The row and column bounds are clipped to the image, so an area reaching past an edge is
    // searched only where it overlaps.
    const sf::Vector2u size = image.getSize();
    for (int y = std::max(area.top, 0); y < std::min(area.top + area.height, static_cast<int>(size.y)); ++y)
        for (int x = std::max(area.left, 0); x < std::min(area.left + area.width, static_cast<int>(size.x)); ++x)
            if (test(image.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y))))
                return {x, y};
    return {-1, -1};
}

bool Any(const sf::Image& image, sf::IntRect area, const PixelTest& test)
{
    return Find(image, area, test).x >= 0;
}

// Halfway between the leftmost and the rightmost column of area holding a pixel that passes;
// -1 when none does.
float InkCentreX(const sf::Image& image, sf::IntRect area, const PixelTest& test)
{
    // Unlike Find, nothing here clips the area, so it must lie inside the image.
    int left = -1, right = -1;
    for (int y = area.top; y < area.top + area.height; ++y)
        for (int x = area.left; x < area.left + area.width; ++x)
            if (test(image.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y))))
            {
                left = left < 0 ? x : std::min(left, x);
                right = std::max(right, x);
            }
    return left < 0 ? -1.0f : (static_cast<float>(left) + static_cast<float>(right)) * 0.5f;
}

// Each call draws into a fresh texture, so nothing carries over between renders. display() runs
// before copyToImage so the drawing is in the copied pixels. A failed create is recorded as a test
// failure, but the render still goes on.
sf::Image Render(sf::Vector2u size, const Paint& paint)
{
    sf::RenderTexture texture;
    EXPECT_TRUE(texture.create(size.x, size.y));
    TargetCanvas canvas(texture);
    paint(canvas);
    texture.display();
    return texture.getTexture().copyToImage();
}

// Paints the character windows straight into textures. Start sets the window alpha to zero, so
// only drawn content shows on the cleared texture.
class CharacterWindows : public QuenlowTest
{
protected:
    void Start() override
    {
        QuenlowTest::Start();
        // A see-through background leaves only what the drawing adds on the cleared window.
        App().windowAlpha = 0.0f;
    }

    // Adds a client with enough of a character to draw and selects index 0. The returned reference
    // points into the clients vector, so it is only good until that vector next grows.
    Client& AddClient(std::uint32_t pid, const std::string& name = "Ann")
    {
        Client client = MakeClient(pid);
        client.seen = true;
        client.character.name = name;
        client.character.displayName = name;
        client.character.maxHitPoints = 100;
        App().memoryReader.clients.push_back(client);
        App().characterTabs.selectedIndex = 0;
        return App().memoryReader.clients.back();
    }
};

struct SlotWindowCase
{
    const char* name;
    // Member pointers let one loop drive the sack, pouch and belt painters and reach each one's
    // slot vector.
    void (Quenlow::*paint)(Canvas&, bool);
    std::vector<ItemSlot> Character::*container;
    sf::Vector2u size;
    int slot;       // the slot holding a code
    sf::IntRect cell; // that slot's cell
};

// Cells are 66 px square. The sack is 6 columns by 5 rows, and the pouch and belt are 5 columns by
// one row. So sack slot 7 sits in column 1, row 1 at (66, 66), pouch slot 3 at x 198 and belt slot
// 4 at x 264.
const SlotWindowCase SlotWindows[] = {
    {"sack", &Quenlow::PaintSackWindow, &Character::sack, {396, 330}, 7, {66, 66, 66, 66}},
    {"pouch", &Quenlow::PaintPouchWindow, &Character::pouch, {330, 66}, 3, {198, 0, 66, 66}},
    {"belt", &Quenlow::PaintBeltWindow, &Character::belt, {330, 66}, 4, {264, 0, 66, 66}},
};

TEST_F(CharacterWindows, SlotCellsShowCodesBrightAndEmptyDim)
{
    Client& client = AddClient(100);
    for (const SlotWindowCase& c : SlotWindows)
    {
        SCOPED_TRACE(c.name);
        (client.character.*c.container)[static_cast<std::size_t>(c.slot)].code = -300;
        // Painted with dragging false, which the red check at the end of the loop relies on.
        const sf::Image image = Render(c.size, [&](Canvas& t) { (App().*c.paint)(t, false); });

        // The code: bright, inside its own cell, its top at the cell's top + 3 or a little below.
        const sf::Vector2i first = Find(image, {0, 0, static_cast<int>(c.size.x), static_cast<int>(c.size.y)}, IsBrightCyan);
        ASSERT_GE(first.x, 0) << "no code drawn";
        // The first bright pixel, scanning row by row, must fall in the chosen cell, so a code
        // drawn in another cell or too low fails here.
        EXPECT_TRUE(c.cell.contains(first)) << first.x << "," << first.y;
        EXPECT_GE(first.y, c.cell.top + 3);
        EXPECT_LT(first.y, c.cell.top + 20);
        // Centred on the cell's text column: 3 px in, 64 wide, so its middle 35 px in.
        EXPECT_NEAR(InkCentreX(image, c.cell, IsBrightCyan), static_cast<float>(c.cell.left + 35), 3.0f);
        // The reference empty cell is cell 0, or cell 1 when the code itself is in slot 0. Its dim
        // "Empty" must be centred the same 35 px in as the code.
        const sf::IntRect firstEmpty(c.slot == 0 ? 66 : 0, 0, 66, 66);
        EXPECT_NEAR(InkCentreX(image, firstEmpty, IsDimCyan), static_cast<float>(firstEmpty.left + 35), 3.0f);

        // Every other cell: "Empty", dim, never bright.
        const int cells = static_cast<int>((client.character.*c.container).size());
        // Columns come from the window width: 396 / 66 = 6 for the sack and 330 / 66 = 5 for the
        // pouch and belt.
        const int columns = static_cast<int>(c.size.x) / 66;
        for (int i = 0; i < cells; ++i)
        {
            if (i == c.slot)
                continue;
            // Cell i sits at column i % columns and row i / columns, the same split
            // SlotTextPosition uses.
            const sf::IntRect cell((i % columns) * 66, (i / columns) * 66, 66, 66);
            EXPECT_TRUE(Any(image, cell, IsDimCyan)) << "cell " << i;
            EXPECT_FALSE(Any(image, cell, IsBrightCyan)) << "cell " << i;
        }
        EXPECT_FALSE(Any(image, {0, 0, static_cast<int>(c.size.x), static_cast<int>(c.size.y)}, IsRed));
    }
}

// selectedIndex -1 selects no character. Each slot window must then draw its grid but no slot
// text, with the frame depending only on dragging.
TEST_F(CharacterWindows, SlotWindowsWithoutACharacterShowTheGridAndTheFrameWhileDragged)
{
    AddClient(100);
    App().characterTabs.selectedIndex = -1;
    for (const SlotWindowCase& c : SlotWindows)
    {
        SCOPED_TRACE(c.name);
        const sf::IntRect whole(0, 0, static_cast<int>(c.size.x), static_cast<int>(c.size.y));
        for (bool dragging : {false, true})
        {
            const sf::Image image = Render(c.size, [&](Canvas& t) { (App().*c.paint)(t, dragging); });
            // No cyan pixel at all, dim or bright, since there is no character to read slots from.
            EXPECT_FALSE(Any(image, whole, IsCyanAtAll));
            // The first grid line, x = 67, at mid-height of the first row.
            EXPECT_TRUE(Any(image, {66, 30, 2, 1}, IsBlack));
            // The red frame: its left (x = 1) and top (y = 1) edges.
            EXPECT_EQ(Any(image, {0, 20, 3, 10}, IsRed), dragging);
            // The top edge is probed away from the corners, so a left-edge pixel cannot satisfy
            // it.
            EXPECT_EQ(Any(image, {100, 0, 10, 3}, IsRed), dragging);
        }
    }
}

// Only crits with present set get a row, and the rows pack upward, so the absent second crit
// leaves no gap.
TEST_F(CharacterWindows, VisibleCritsTakeRowsOnlyWhenPresent)
{
    Client& client = AddClient(100);
    std::vector<VisibleCrit>& crits = client.character.visibleCrits;
    crits[0] = {true, 70, 40, 2, 0, "Wolf"};     // pink name, yellow class
    crits[1] = {false, 18, 100, 1, 0, "Ghost"};  // absent: no row
    crits[2] = {true, 18, 100, 8, 0, "Imp"};     // blue name, white class
    crits[3] = {true, 5, 10, 1, 0, "Rat"};       // no rule: white name after a yellow class
    const sf::Vector2u size(400, 450);
    const sf::Image image = Render(size, [&](Canvas& t) { App().PaintVisibleCritsWindow(t, false); });

    // The bar fill (200, 0, 0) is too dark for IsRed, so bars never count as a drag frame.
    const sf::Color barFill(200, 0, 0);
    const sf::Color pink(255, 150, 150), blue(115, 150, 255), yellow(255, 255, 0);
    // Bars at x = 400 - 123, rows at y = 3, 23, 43; the third crit's bar is only 10 % filled.
    EXPECT_TRUE(Is(image.getPixel(290, 12), barFill));
    EXPECT_TRUE(Is(image.getPixel(290, 32), barFill));
    EXPECT_TRUE(Is(image.getPixel(281, 52), barFill));
    EXPECT_FALSE(Is(image.getPixel(300, 52), barFill));
    // Three present crits use rows at 3, 23 and 43, each 20 px tall. Anything from y 68 down would
    // be a fourth row.
    EXPECT_FALSE(Any(image, {0, 68, 400, 382}, IsSeen)) << "a fourth row";

    // Names from x = 3, classes from x = 150, each within its own row.
    EXPECT_TRUE(Any(image, {3, 3, 140, 20}, [&](sf::Color c) { return Is(c, pink); }));
    EXPECT_TRUE(Any(image, {150, 3, 120, 20}, [&](sf::Color c) { return Is(c, yellow); }));
    EXPECT_TRUE(Any(image, {3, 23, 140, 20}, [&](sf::Color c) { return Is(c, blue); }));
    // Imp's class at full health is white, not yellow.
    EXPECT_FALSE(Any(image, {150, 23, 120, 20}, [&](sf::Color c) { return Is(c, yellow); }));
    EXPECT_TRUE(Any(image, {150, 23, 120, 20}, [&](sf::Color c) { return Is(c, sf::Color::White); }));
    EXPECT_TRUE(Any(image, {3, 43, 140, 20}, [&](sf::Color c) { return Is(c, sf::Color::White); }));
    // Rat's name stays white with no yellow, though its own class and the row above are yellow.
    // Each text gets its own colour rather than one carried over.
    EXPECT_FALSE(Any(image, {3, 43, 140, 20}, [&](sf::Color c) { return Is(c, yellow); }));
    EXPECT_TRUE(Any(image, {150, 43, 120, 20}, [&](sf::Color c) { return Is(c, yellow); }));
    EXPECT_FALSE(Any(image, {0, 0, 400, 450}, IsRed));
}

// selectedIndex 1 is past the single client, so there is no character to draw even though the
// client holds a present crit.
TEST_F(CharacterWindows, VisibleCritsWithoutACharacterShowOnlyTheFrame)
{
    Client& client = AddClient(100);
    client.character.visibleCrits[0] = {true, 70, 40, 2, 0, "Wolf"};
    App().characterTabs.selectedIndex = 1; // names no client
    const sf::IntRect whole(0, 0, 400, 450);
    sf::Image image = Render({400, 450}, [&](Canvas& t) { App().PaintVisibleCritsWindow(t, false); });
    EXPECT_FALSE(Any(image, whole, IsSeen));
    // With dragging, the frame's left edge appears, while the interior from 10 px in stays empty.
    image = Render({400, 450}, [&](Canvas& t) { App().PaintVisibleCritsWindow(t, true); });
    EXPECT_TRUE(Any(image, {0, 100, 3, 10}, IsRed));
    EXPECT_FALSE(Any(image, {10, 10, 380, 430}, IsSeen));
}

// Three clients with one active line each, so the feed takes the same slots as in the layout test:
// 186, 248 and 310 for height 370.
TEST_F(CharacterWindows, NoticeFeedFromTheBottomWithoutInactiveLines)
{
    AddClient(11);
    AddClient(22);
    AddClient(33);
    Quenlow& app = App();
    for (std::uint32_t pid : {11u, 22u, 33u})
        app.noticeFeed.push_back({"Ann gained a level", true, pid});
    const sf::Vector2u size(300, 370);
    // rowShown probes a 20 px band starting 20 px below a row's top, where the vertically centred
    // text of a line falls.
    const auto rowShown = [](const sf::Image& image, int top) { return Any(image, {100, top + 20, 100, 20}, IsSeen); };

    sf::Image image = Render(size, [&](Canvas& t) { app.PaintNoticeWindow(t, false); });
    // Nothing may appear above the top row.
    EXPECT_FALSE(Any(image, {0, 0, 300, 186}, IsSeen));
    EXPECT_TRUE(rowShown(image, 186));
    EXPECT_TRUE(rowShown(image, 248));
    EXPECT_TRUE(rowShown(image, 310));
    EXPECT_FALSE(Any(image, {0, 0, 300, 370}, IsRed));

    // Deactivating the oldest line leaves two rows, which take the upper two slots.
    app.noticeFeed.front().active = false;
    image = Render(size, [&](Canvas& t) { app.PaintNoticeWindow(t, false); });
    EXPECT_TRUE(rowShown(image, 186));
    EXPECT_TRUE(rowShown(image, 248));
    EXPECT_FALSE(Any(image, {0, 310, 300, 60}, IsSeen)) << "the bottom row stays empty";

    // The client of the middle line goes: that line is dropped for good.
    app.memoryReader.clients.erase(app.memoryReader.clients.begin() + 1);
    // Painting runs the layout, which marks the removed client's line (pid 22) inactive. Only pid
    // 33's line stays active, so it alone shows, at 186.
    image = Render(size, [&](Canvas& t) { app.PaintNoticeWindow(t, false); });
    EXPECT_FALSE(app.noticeFeed[1].active);
    EXPECT_TRUE(rowShown(image, 186));
    EXPECT_FALSE(Any(image, {0, 248, 300, 122}, IsSeen));
}

TEST_F(CharacterWindows, NoticeFrameWhileDraggedOrWhileShiftIsHeld)
{
    Quenlow& app = App();
    const struct
    {
        bool dragging, shift, frame;
    } cases[] = {{false, false, false}, {true, false, true}, {false, true, true}, {true, true, true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.dragging << c.shift);
        app.shiftHeld = c.shift;
        const sf::Image image = Render({300, 370}, [&](Canvas& t) { app.PaintNoticeWindow(t, c.dragging); });
        // The frame is expected when dragging or when shift is held, and only then.
        EXPECT_EQ(Any(image, {0, 100, 3, 10}, IsRed), c.frame);
        EXPECT_EQ(Any(image, {100, 0, 10, 3}, IsRed), c.frame);
    }
}


// The notice line's pid matches no client, so it is marked inactive only if the notice window is
// actually painted. That flag is how the test sees the pass drew it. Each window is created before
// the pass, so every one exists and is open.
TEST_F(CharacterWindows, TheLoopsDrawingPassDrawsTheOpenWindows)
{
    Quenlow& app = App();
    app.noticeFeed.push_back({"Gone gained a level", true, 999999}); // no client has this pid
    app.sackOpen = app.pouchOpen = app.beltOpen = app.critsOpen = app.noticeOpen = true;
    app.CreateSackWindow(true);
    app.CreatePouchWindow(true);
    app.CreateBeltWindow(true);
    app.CreateVisibleCritsWindow(true);
    app.CreateNoticeWindow(true);
    fixture->Pass();
    EXPECT_FALSE(app.noticeFeed.front().active) << "the notice window was not drawn";
    for (const sf::RenderWindow* window : {&app.SackWindow, &app.PouchWindow, &app.BeltWindow, &app.VisibleCritsWindow, &app.NoticeWindow})
        EXPECT_TRUE(window->isOpen());
}

// Exact RGBA comparison. The area must lie inside both images, since nothing here clips it.
bool SameImage(const sf::Image& a, const sf::Image& b, sf::IntRect area)
{
    for (int y = area.top; y < area.top + area.height; ++y)
        for (int x = area.left; x < area.left + area.width; ++x)
            if (a.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y)) != b.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y)))
                return false;
    return true;
}

// Halfway between the leftmost and the rightmost column of area where a and b differ.
float ChangedCentreX(const sf::Image& a, const sf::Image& b, sf::IntRect area)
{
    // Finds the centre of what a change added, such as the title drawn once a client exists.
    int left = -1, right = -1;
    for (int y = area.top; y < area.top + area.height; ++y)
        for (int x = area.left; x < area.left + area.width; ++x)
            if (a.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y)) != b.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y)))
            {
                left = left < 0 ? x : std::min(left, x);
                right = std::max(right, x);
            }
    return left < 0 ? -1.0f : (static_cast<float>(left) + static_cast<float>(right)) * 0.5f;
}

// Renders the 200 by 544 companion window for a given notice queue, drag state and client index.
class CompanionWindow : public CharacterWindows
{
protected:
    sf::Image Companion(const FloatingNoticeQueue& notices, bool dragging = false, int index = 0)
    {
        return Render({200, 544}, [&](Canvas& t) { App().PaintCompanionWindow(t, notices, dragging, index); });
    }

    // x is always 3, the left edge the floating notice geometry is computed from.
    static FloatingNotice Notice(const std::string& text, float y, bool hasIcon, int icon, bool expired = false)
    {
        FloatingNotice notice;
        notice.text = text;
        notice.x = 3.0f;
        notice.y = y;
        notice.hasIcon = hasIcon;
        notice.icon = icon;
        notice.expired = expired;
        return notice;
    }

    // The notice text's size as the drawing measures it.
    sf::Vector2f TextSize(const std::string& text)
    {
        // Measured the way the drawing is expected to measure it: Latin-1 text, font size 16, 1 px
        // outline. Any difference shifts the box and icon expectations below.
        sf::Text measure(FromLatin1(text), App().font, 16);
        measure.setOutlineThickness(1.0f);
        const sf::FloatRect bounds = measure.getLocalBounds();
        return {bounds.width, bounds.height};
    }

    const sf::IntRect whole{0, 0, 200, 544};
    // The title line is the top 25 px of the window.
    const sf::IntRect titleArea{0, 0, 200, 25};
};

TEST_F(CompanionWindow, TitleOnlyAtFullOpacity)
{
    App().companionAlpha = 1.0f;
    // Rendered before any client exists, so it is the window without a title.
    const sf::Image without = Companion({});
    AddClient(100, "Ann");
    const sf::Image with = Companion({});
    EXPECT_FALSE(SameImage(with, without, titleArea)) << "no title at full opacity";
    EXPECT_TRUE(SameImage(with, without, {0, 30, 200, 514})) << "the title drawn outside its line";
    // Centred on the 200 px window.
    EXPECT_NEAR(ChangedCentreX(with, without, titleArea), 100.0f, 3.0f);
    // A window whose client has gone keeps its background and shows no title.
    EXPECT_TRUE(SameImage(Companion({}, false, 1), without, whole));

    // At 0.75 opacity the background alpha is 0.75 * 255 = 191.25, which gives 191. No title
    // appears whether or not a client exists.
    App().companionAlpha = 0.75f;
    const sf::Image seeThrough = Companion({});
    App().memoryReader.clients.clear();
    EXPECT_TRUE(SameImage(seeThrough, Companion({}), whole)) << "a title on a see-through window";
    // The background itself is drawn at 191 of 255.
    EXPECT_TRUE(Any(seeThrough, whole, [](sf::Color c) { return c.a == 191; }));
}

TEST_F(CompanionWindow, FloatingNoticeBoxTextAndIconAtItsPlace)
{
    App().companionAlpha = 0.0f; // leaves only the notices on the cleared window
    const std::string text = "+1 Level";
    const sf::Vector2f size = TextSize(text);
    // These follow PlaceFloatingNotice: the box starts at x 1 and y 500 and is 4 px larger than
    // the text each way, truncated to whole pixels.
    const int boxRight = 1 + static_cast<int>(size.x + 4.0f); // first column past the box
    const int boxBottom = 500 + static_cast<int>(size.y + 4.0f);
    const sf::Color grey(150, 150, 150);
    const auto isGrey = [&](sf::Color c) { return Is(c, grey); };

    const sf::Image plain = Companion({Notice(text, 500.0f, false, 2)});
    // Both ends of the box's top row are grey, and the checks below show nothing lies past the
    // box.
    EXPECT_TRUE(Is(plain.getPixel(1, 500), grey));
    EXPECT_TRUE(Is(plain.getPixel(static_cast<unsigned>(boxRight - 1), 500), grey));
    EXPECT_FALSE(Any(plain, {boxRight + 1, 490, 60, 40}, IsSeen)) << "box wider than its text";
    EXPECT_FALSE(Any(plain, {0, boxBottom + 1, 200, 20}, IsSeen)) << "box taller than its text";
    EXPECT_FALSE(Any(plain, {0, 0, 200, 499}, IsSeen));
    // An opaque pixel with red under 100 cannot come from the grey (150) box, so it shows text
    // drawn on top.
    EXPECT_TRUE(Any(plain, {3, 500, boxRight - 3, boxBottom - 500}, [](sf::Color c) { return c.a >= 250 && c.r < 100; }))
        << "no text on the box";
    EXPECT_TRUE(Any(plain, {0, 500, 200, 20}, isGrey));

    // The icon: 22 px above the box, its right part over the text's end.
    const int iconLeft = static_cast<int>(3.0f + size.x - 16.0f);
    const sf::Image gem = Companion({Notice(text, 500.0f, true, 2)});
    const sf::Image coin = Companion({Notice(text, 500.0f, true, 1)});
    EXPECT_TRUE(Any(gem, {iconLeft, 478, 64, 22}, IsSeen));
    EXPECT_FALSE(Any(gem, {0, 0, 200, 478}, IsSeen)) << "icon above its place";
    EXPECT_FALSE(Any(gem, {0, 478, std::max(iconLeft - 1, 0), 22}, IsSeen)) << "icon left of its place";
    // Icons 1 and 2 take different atlas cells, so their pixels differ in the icon area.
    EXPECT_FALSE(SameImage(gem, coin, {iconLeft, 478, 64, 22})) << "icons 1 and 2 show one cell";

    // Expired notices are not drawn while they wait in the queue.
    const sf::Image empty = Companion({});
    // With no notices and a zero-opacity background, nothing is drawn.
    EXPECT_FALSE(Any(empty, whole, IsSeen));
    // An expired notice stays in the queue but draws nothing.
    EXPECT_TRUE(SameImage(Companion({Notice(text, 500.0f, true, 1, true)}), empty, whole));

    // Two notices, each at its own height.
    const sf::Image two = Companion({Notice(text, 200.0f, false, 0), Notice(text, 500.0f, false, 0, true), Notice(text, 300.0f, false, 0)});
    // The expired notice at 500 is skipped, so nothing shows from y 400 down.
    EXPECT_TRUE(Is(two.getPixel(1, 200), grey));
    EXPECT_TRUE(Is(two.getPixel(1, 300), grey));
    EXPECT_FALSE(Any(two, {0, 400, 200, 144}, IsSeen));
}

TEST_F(CompanionWindow, RedFrameOnlyWhileDragged)
{
    App().companionAlpha = 0.0f;
    EXPECT_FALSE(Any(Companion({}, false), whole, IsRed));
    // The frame is probed on its left edge and its top edge, away from the corners.
    const sf::Image dragged = Companion({}, true);
    EXPECT_TRUE(Any(dragged, {0, 200, 3, 10}, IsRed));
    EXPECT_TRUE(Any(dragged, {100, 0, 10, 3}, IsRed));
}

} // namespace
