/*
 * Turns the windows' fixed layout numbers into plain value structs that the application object's
 * constructor applies to its widgets, sprites and texts. The helpers in the anonymous namespace
 * hold what several layouts share. Every button gets the grey base and a size-14 caption, every
 * bar is 120 x 20 with a black label outline, and all three text inputs start from one notes
 * layout. Places that depend on the main window's size come from MainPlacement, so the constructor
 * and later re-layouts follow the same rules. No function keeps state; each call returns a fresh
 * value.
 */
#include "app/MainLayout.hpp"

#include "app/MainPlacement.hpp"

#include <cmath>

namespace {

const sf::Color Black = sf::Color::Black;
const sf::Color White = sf::Color::White;

// builtAt is where the button is constructed and position is where it ends; Reset and Save are
// built at one spot and moved, while Exit passes the same point twice.
ButtonLayout MakeButton(sf::Vector2i builtAt, sf::Vector2i size, std::string label, sf::Vector2i position)
{
    return {builtAt, size, WidgetGrey, 14, std::move(label), position};
}

ProgressBarLayout Bar(sf::Vector2i position, sf::Color fill)
{
    // At the default width 502, the hit-point bar's x of 380 equals MainIconLayout's W - 122, so a
    // 120-wide bar ends 2 px inside the window.
    return {position, {120, 20}, fill, 1.0f, Black, 1.0f};
}

TextInputLayout NotesInput(sf::Vector2i at)
{
    // Shared by both notes inputs and used as the base of the search input, which then overrides
    // the size, label, wrapping, limit and final position.
    TextInputLayout layout;
    layout.builtAt = at;
    layout.size = {266, 100};
    layout.base = WidgetGrey;
    layout.label = "Locker Notes: (Shift + Enter for new line)";
    layout.labelOutline = Black;
    layout.textColor = White;
    layout.textOffset = {5.0f, 0.0f};
    layout.textOutlineColor = Black;
    layout.wordWrapWidth = 25;
    layout.lengthLimit = 220;
    layout.position = at;
    return layout;
}

sf::Vector2f At(int x, int y)
{
    return {static_cast<float>(x), static_cast<float>(y)};
}

} // namespace

ButtonLayout ExitButtonLayout()
{
    // ExitButtonPlace(502) gives (460, 3), and the button is left where it is built.
    const sf::Vector2i place = ExitButtonPlace(DefaultMainWidth);
    return MakeButton(place, {40, 23}, "Exit", place);
}

ButtonLayout ResetButtonLayout(int mainWidth, int mainHeight)
{
    // For 502 x 452 the button is moved from (336, 82) to (257, 432); Save lands at (205, 432), so
    // Save spans x 205..253 and Reset 257..305, a 4 px gap around the centre 251.
    return MakeButton({336, 82}, {48, 22}, "Reset",
                  {mainWidth / 2 + 6, mainHeight - 20});
}

ButtonLayout SaveButtonLayout(int mainWidth, int mainHeight)
{
    return MakeButton({336, 82}, {48, 22}, "Save",
                  {mainWidth / 2 - 46, mainHeight - 20});
}

ButtonLayout UpdateButtonLayout()
{
    // Update spans x 456..516 and Clear spans 525..585, both moved from y 3 down to 18.
    return MakeButton({456, 3}, {60, 24}, "Update",
                  {LockerGridOrigin.x + 6, 18});
}

ButtonLayout ClearButtonLayout()
{
    return MakeButton({456, 3}, {60, 24}, "Clear",
                  {LockerGridOrigin.x + 75, 18});
}

ToggleLayout OnTopToggleLayout()
{
    // OnTopTogglePlace(452) gives (3, 432); the toggle starts off.
    return {OnTopTogglePlace(DefaultMainHeight), {20, 20}, WidgetGrey, "On top", "Not on top", false};
}

TabBarLayout CharacterTabsLayout()
{
    // CharacterTabsPlace(452) gives (5, 388), one pixel left of this start, so re-creating the
    // window at any size shifts the tabs.
    return {{6, 388}, {100, 20}, WidgetGrey};
}

ProgressBarLayout HitPointBarLayout()
{
    return Bar({380, 2}, sf::Color(255, 0, 0, 255));
}

ProgressBarLayout EnergyBarLayout()
{
    return Bar({380, 27}, sf::Color(0, 0, 255, 255));
}

ProgressBarLayout ExperienceBarLayout()
{
    return Bar({380, 52}, sf::Color(255, 150, 0, 255));
}

ProgressBarLayout CritBarLayout()
{
    // Same coordinates as the hit-point bar, but in the visible-crits window, so the main window's
    // re-layout never moves it.
    return Bar({380, 2}, sf::Color(200, 0, 0, 255));
}

ListBoxLayout CharacterListLayout()
{
    // Items are 180 wide from x 6, ending at x 186, where the locker list begins.
    return {{6, 18}, {180, 22}, 1.0f, WidgetGrey, "Available Characters", White, 1};
}

ListBoxLayout LockerListLayout()
{
    return {{186, 18}, {260, 22}, 1.0f, WidgetGrey, "Lockers", White, 1};
}

TextInputLayout LockerNotesInputLayout()
{
    return NotesInput({450, 520});
}

TextInputLayout SeparateNotesInputLayout()
{
    return NotesInput({3, 520});
}

TextInputLayout LockerSearchInputLayout()
{
    // Starts at (3, 580), just below the search result box, which ends at y 577, and is then
    // placed at (6, 596) without wrapping.
    TextInputLayout layout = NotesInput({3, 580});
    layout.size = {177, 24};
    layout.label = "Search Lockers";
    layout.wordWrapWidth.reset();
    layout.lengthLimit = 30;
    layout.position = {6, 596};
    return layout;
}

ScrollTextBoxLayout SearchResultBoxLayout()
{
    ScrollTextBoxLayout layout;
    // Spans y 457..577 and shows 7 rows of at most 22 characters.
    layout.position = {4, 457};
    layout.size = {177.0f, 120.0f};
    layout.background = WidgetGrey;
    layout.outlineColor = sf::Color(80, 80, 80, 255);
    layout.outlineThickness = 1.0f;
    layout.textCharacterSize = 13;
    layout.textOutlineColor = Black;
    layout.textOutlineThickness = 1.0f;
    layout.textColor = sf::Color(255, 217, 90, 255);
    layout.visibleRows = 7;
    layout.wrapWidth = 22;
    return layout;
}

TextStyle CompanionTitleTextStyle()
{
    // Fields in order: character size, fill, outline colour, outline thickness, fixed position;
    // the companion title and crits styles are identical.
    return {14, White, Black, 2.0f, std::nullopt};
}

TextStyle CritsTextStyle()
{
    return {14, White, Black, 2.0f, std::nullopt};
}

TextStyle NoticeTextStyle()
{
    return {16, Black, sf::Color(200, 200, 200, 255), 1.0f, std::nullopt};
}

TextStyle PanelTextStyle()
{
    // The panel and tooltip texts get a fixed (0, 3) position; the other styles are placed when
    // drawn.
    return {16, White, Black, 1.0f, At(0, 3)};
}

TextStyle TooltipTextStyle()
{
    return {14, White, Black, 2.0f, At(0, 3)};
}

TextStyle LockerCellTextStyle()
{
    return {14, sf::Color(0, 255, 255, 255), Black, 2.0f, std::nullopt};
}

MainSprites MainSpriteLayout(int mainWidth, int mainHeight)
{
    const int w = mainWidth;
    // Uses the opaque placement only; the transparent look is applied later through MainIconLayout
    // with seeThrough set.
    const MainIconPlaces places = MainIconLayout(mainWidth, mainHeight, false);
    const auto at = [](sf::Vector2i place) { return At(place.x, place.y); };
    MainSprites sprites;
    sprites.noticeIconSprite = {std::nullopt, std::nullopt};
    sprites.sackToggle = {sf::IntRect(0, 192, 32, 26), at(places.sackToggle)};
    sprites.lockerToggle = {sf::IntRect(192, 192, 32, 26), at(places.lockerToggle)};
    sprites.pouchToggle = {sf::IntRect(0, 218, 32, 26), at(places.pouchToggle)};
    sprites.beltToggle = {sf::IntRect(0, 244, 32, 26), at(places.beltToggle)};
    sprites.handSlotSprite = {sf::IntRect(128, 192, 64, 26), at(places.handSlotSprite)};
    sprites.critsToggle = {sf::IntRect(192, 128, 26, 45), at(places.critsToggle)};
    sprites.noticesToggle = {sf::IntRect(192, 0, 38, 38), at(NoticesTogglePlace(w))};
    sprites.noticeBackground = {sf::IntRect(0, 300, 300, 60), std::nullopt};
    // Fixed at the default width's value: OptionsIconPlace(502, false, true, ...) gives (502 -
    // 155, 40) = (347, 40).
    sprites.optionsIcon = {sf::IntRect(268, 0, 32, 32), At(347, 40)};
    // Both restore icons share one sheet cell and differ only in place.
    sprites.restoreStatsIcon = {sf::IntRect(192, 44, 32, 20), at(places.restoreStatsIcon)};
    sprites.restoreSkillsIcon = {sf::IntRect(192, 44, 32, 20), at(places.restoreSkillsIcon)};
    return sprites;
}

int SkillTileIcon(int tile)
{
    // Skill tiles use icons 0..15 and stat tiles use 16..24, so the two sets never overlap.
    return tile;
}

int StatTileIcon(int tile)
{
    return 16 + tile;
}

sf::Vector2i SkillTileStart(int tile)
{
    // Rows of eight, 56 px apart: tile 9 is column 1 of row 1, at (86, 300).
    return {30 + 56 * (tile % 8), 216 + 84 * (tile / 8)};
}

sf::Vector2i StatTileStart(int tile)
{
    // One row: tile 8 starts at (450, 132).
    return {2 + 56 * tile, 132};
}

TileTextStyle IconTileTextStyle()
{
    return {16, 2.0f, 3.0f, Black, sf::Color(0, 255, 0, 255)};
}

int InfoLineX(int mainWidth, float lineWidth)
{
    // The width is halved as an integer before the float maths: a 503-wide window and a 100-wide
    // line give 251 - 50 = 201.
    return static_cast<int>(static_cast<float>(mainWidth / 2) - lineWidth * 0.5f);
}

int PanelLineY(int index)
{
    return 16 * index;
}

unsigned PanelCharacterSize(float iconScale)
{
    // A scale of 0.75 gives 12; zero, negative or NaN scales give 0.
    const float size = 16.0f * iconScale;
    return size > 0.0f ? static_cast<unsigned>(size) : 0u;
}

sf::Vector2f HintLinePosition(int mainHeight)
{
    return At(3, mainHeight - 42);
}

std::uint8_t BackgroundAlpha(float windowAlpha)
{
    const float scaled = windowAlpha * 255.0f;
    // Keeps the float-to-integer conversion defined for any value the slider could produce.
    if (!(std::fabs(scaled) < 1.0e9f))
        return 0;
    // 1.0 gives 255 and 0.5 gives 127; values above 1 wrap, so 1.2 gives 306 & 0xFF = 50.
    return static_cast<std::uint8_t>(static_cast<std::int64_t>(scaled) & 0xFF);
}
