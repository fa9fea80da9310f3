/*
 * Tests that the layout functions return the fixed places, sizes, colours, labels and sheet cells
 * the windows are built from, plus the small arithmetic the main window uses to draw its panel.
 * Each test fills a table of expected values and checks every entry under SCOPED_TRACE, so a
 * failure names the case. Layouts that depend on the window size are checked at several sizes,
 * including odd and negative ones, to pin down how the division rounds.
 */
#include "app/MainLayout.hpp"

#include <gtest/gtest.h>

#include <optional>

namespace {

// The base colour expected of every button, the tab bar, the toggle, both lists, the text inputs
// and the search result box.
const sf::Color Grey(150, 150, 150, 255);

sf::Vector2f F(float x, float y)
{
    return {x, y};
}

TEST(MainLayout, ResetAndSaveFollowTheWindowSize)
{
    struct Case
    {
        int width, height;
        sf::Vector2i reset, save;
    };
    // Reset lies at (W / 2 + 6, H - 20) and Save at (W / 2 - 46, H - 20), both with integer
    // division. For example, 502 gives 251 + 6 = 257 and 251 - 46 = 205. For -3 x -1, -3 / 2 is
    // -1, so Reset is at x = 5; rounding down would give 4.
    const Case cases[] = {
        {502, 452, {257, 432}, {205, 432}},
        {800, 600, {406, 580}, {354, 580}},
        {503, 452, {257, 432}, {205, 432}}, // W / 2 truncates
        {400, 300, {206, 280}, {154, 280}},
        {-3, -1, {5, -21}, {-47, -21}},     // toward zero, not down
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.width << " x " << c.height);
        const ButtonLayout reset = ResetButtonLayout(c.width, c.height);
        const ButtonLayout save = SaveButtonLayout(c.width, c.height);
        EXPECT_EQ(reset.position, c.reset);
        EXPECT_EQ(save.position, c.save);
        // The place a button is built at stays the same for every window size. Only the position
        // moves with the window.
        EXPECT_EQ(reset.builtAt, sf::Vector2i(336, 82));
        EXPECT_EQ(save.builtAt, sf::Vector2i(336, 82));
    }
}

// Which operation each button runs is tested by pressing it in the built application.
TEST(MainLayout, ButtonsHaveTheirLabelsSizesAndPlaces)
{
    struct Case
    {
        ButtonLayout layout;
        const char* label;
        sf::Vector2i builtAt, size, position;
    };
    // Update and Clear are built at the same place, (456, 3), but are placed apart: Clear sits 69
    // px right of Update. Exit is built and placed at the same point.
    const Case cases[] = {
        {ExitButtonLayout(), "Exit", {460, 3}, {40, 23}, {460, 3}},
        {ResetButtonLayout(502, 452), "Reset", {336, 82}, {48, 22}, {257, 432}},
        {SaveButtonLayout(502, 452), "Save", {336, 82}, {48, 22}, {205, 432}},
        {UpdateButtonLayout(), "Update", {456, 3}, {60, 24}, {456, 18}},
        {ClearButtonLayout(), "Clear", {456, 3}, {60, 24}, {525, 18}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(c.layout.label, c.label);
        EXPECT_EQ(c.layout.builtAt, c.builtAt);
        EXPECT_EQ(c.layout.size, c.size);
        EXPECT_EQ(c.layout.position, c.position);
        EXPECT_EQ(c.layout.base, Grey);
        EXPECT_EQ(c.layout.characterSize, 14u);
    }
}

TEST(MainLayout, BarsStartAtFixedPlacesWhateverTheWidth)
{
    struct Case
    {
        const char* name;
        ProgressBarLayout layout;
        sf::Vector2i position;
        sf::Color fill;
    };
    // All four bars begin at x = 380. The crits bar shares the hit point bar's place, (380, 2).
    const Case cases[] = {
        {"hit points", HitPointBarLayout(), {380, 2}, sf::Color(255, 0, 0, 255)},
        {"energy", EnergyBarLayout(), {380, 27}, sf::Color(0, 0, 255, 255)},
        {"experience", ExperienceBarLayout(), {380, 52}, sf::Color(255, 150, 0, 255)},
        {"crits", CritBarLayout(), {380, 2}, sf::Color(200, 0, 0, 255)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.layout.position, c.position);
        EXPECT_EQ(c.layout.size, sf::Vector2i(120, 20));
        EXPECT_EQ(c.layout.fill, c.fill);
        EXPECT_EQ(c.layout.scale, 1.0f);
        EXPECT_EQ(c.layout.labelOutlineColor, sf::Color::Black);
        EXPECT_EQ(c.layout.labelOutlineThickness, 1.0f);
    }
}

TEST(MainLayout, TabsAndOnTopToggle)
{
    const TabBarLayout tabs = CharacterTabsLayout();
    EXPECT_EQ(tabs.position, sf::Vector2i(6, 388));
    EXPECT_EQ(tabs.tabSize, sf::Vector2i(100, 20));
    EXPECT_EQ(tabs.base, Grey);

    const ToggleLayout toggle = OnTopToggleLayout();
    EXPECT_EQ(toggle.position, sf::Vector2i(3, 432));
    EXPECT_EQ(toggle.size, sf::Vector2i(20, 20));
    EXPECT_EQ(toggle.base, Grey);
    EXPECT_EQ(toggle.onText, "On top");
    EXPECT_EQ(toggle.offText, "Not on top");
    EXPECT_FALSE(toggle.isOn);
}

TEST(MainLayout, GuiSpritesHangFromTheRightEdge)
{
    struct Case
    {
        int width, height;
        float sack, pouch, belt, crits, hand, locker, notices, restoreStats, restoreSkills;
    };
    // Each x is the width minus a fixed offset. For example, sack is W - 98 (502 gives 404, 800
    // gives 702) and restore stats is W - 169 (502 gives 333). The extra pixel of the 503 case
    // carries through unchanged.
    const Case cases[] = {
        {502, 452, 404, 436, 468, 378, 404, 468, 341, 333, 367},
        {800, 600, 702, 734, 766, 676, 702, 766, 639, 631, 665},
        {503, 452, 405, 437, 469, 379, 405, 469, 342, 334, 368},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        const MainSprites s = MainSpriteLayout(c.width, c.height);
        EXPECT_EQ(s.sackToggle.position, F(c.sack, 77));
        EXPECT_EQ(s.pouchToggle.position, F(c.pouch, 77));
        EXPECT_EQ(s.beltToggle.position, F(c.belt, 77));
        EXPECT_EQ(s.critsToggle.position, F(c.crits, 77));
        EXPECT_EQ(s.handSlotSprite.position, F(c.hand, 103));
        EXPECT_EQ(s.lockerToggle.position, F(c.locker, 103));
        EXPECT_EQ(s.noticesToggle.position, F(c.notices, 1));
        // Left of the Save button, clear of every tile row.
        EXPECT_EQ(s.restoreStatsIcon.position, F(c.restoreStats, static_cast<float>(c.height - 22)));
        EXPECT_EQ(s.restoreSkillsIcon.position, F(c.restoreSkills, static_cast<float>(c.height - 22)));
        // The update step moves it once clients exist.
        EXPECT_EQ(s.optionsIcon.position, F(347, 40));
        // The notice background and notice icon have no position set here at all.
        EXPECT_FALSE(s.noticeBackground.position);
        EXPECT_FALSE(s.noticeIconSprite.position);
    }
}

TEST(MainLayout, GuiSpritesUseTheirSheetCells)
{
    const MainSprites s = MainSpriteLayout(DefaultMainWidth, DefaultMainHeight);
    struct Case
    {
        const char* name;
        std::optional<sf::IntRect> cell;
        sf::IntRect expected;
    };
    // Both restore icons use the same cell. The hands sprite is twice as wide as the other
    // toggles.
    const Case cases[] = {
        {"sack", s.sackToggle.cell, {0, 192, 32, 26}},
        {"locker", s.lockerToggle.cell, {192, 192, 32, 26}},
        {"pouch", s.pouchToggle.cell, {0, 218, 32, 26}},
        {"belt", s.beltToggle.cell, {0, 244, 32, 26}},
        {"hands", s.handSlotSprite.cell, {128, 192, 64, 26}},
        {"crits", s.critsToggle.cell, {192, 128, 26, 45}},
        {"notices", s.noticesToggle.cell, {192, 0, 38, 38}},
        {"notice background", s.noticeBackground.cell, {0, 300, 300, 60}},
        {"options", s.optionsIcon.cell, {268, 0, 32, 32}},
        {"restore stats", s.restoreStatsIcon.cell, {192, 44, 32, 20}},
        {"restore skills", s.restoreSkillsIcon.cell, {192, 44, 32, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.cell);
        EXPECT_EQ(*c.cell, c.expected);
    }
    // An empty cell means the sprite is drawn from the whole sheet.
    EXPECT_FALSE(s.noticeIconSprite.cell); // the whole sheet
    // The open locker cell sits directly right of the closed one, at 192 + 32 = 224.
    EXPECT_EQ(LockerToggleOpenCell, sf::IntRect(224, 192, 32, 26));
}

TEST(MainLayout, TilesStartInRows)
{
    // Skill tiles step 56 px across and 84 px down, eight to a row. Index 8 starts the second row
    // at y = 300, and index 15 ends it at 30 + 7 * 56 = 422.
    EXPECT_EQ(SkillTileStart(0), sf::Vector2i(30, 216));
    EXPECT_EQ(SkillTileStart(7), sf::Vector2i(422, 216));
    EXPECT_EQ(SkillTileStart(8), sf::Vector2i(30, 300));
    EXPECT_EQ(SkillTileStart(9), sf::Vector2i(86, 300));
    EXPECT_EQ(SkillTileStart(15), sf::Vector2i(422, 300));
    // Stat tiles share one row at y = 132 with the same 56 px step: 2 + 8 * 56 = 450.
    EXPECT_EQ(StatTileStart(0), sf::Vector2i(2, 132));
    EXPECT_EQ(StatTileStart(8), sf::Vector2i(450, 132));
    for (int k = 0; k < SkillTileTotal; ++k)
        EXPECT_EQ(SkillTileIcon(k), k);
    for (int k = 0; k < StatTileTotal; ++k)
        EXPECT_EQ(StatTileIcon(k), 16 + k);

    const TileTextStyle style = IconTileTextStyle();
    EXPECT_EQ(style.characterSize, 16u);
    EXPECT_EQ(style.titleOutlineThickness, 2.0f);
    EXPECT_EQ(style.valueOutlineThickness, 3.0f);
    EXPECT_EQ(style.outlineColor, sf::Color::Black);
    EXPECT_EQ(style.valueFill, sf::Color(0, 255, 0, 255));
}

TEST(MainLayout, TextStyles)
{
    struct Case
    {
        const char* name;
        TextStyle style;
        unsigned size;
        sf::Color fill, outline;
        float thickness;
        // Only styles that come with a position set one. An empty optional means the caller places
        // the text.
        std::optional<sf::Vector2f> position;
    };
    const sf::Color white = sf::Color::White;
    const sf::Color black = sf::Color::Black;
    const Case cases[] = {
        {"companion title", CompanionTitleTextStyle(), 14, white, black, 2, std::nullopt},
        {"crits", CritsTextStyle(), 14, white, black, 2, std::nullopt},
        {"notice", NoticeTextStyle(), 16, black, sf::Color(200, 200, 200, 255), 1, std::nullopt},
        {"panel", PanelTextStyle(), 16, white, black, 1, F(0, 3)},
        {"tooltip", TooltipTextStyle(), 14, white, black, 2, F(0, 3)},
        {"locker cell", LockerCellTextStyle(), 14, sf::Color(0, 255, 255, 255), black, 2,
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.style.characterSize, c.size);
        EXPECT_EQ(c.style.fill, c.fill);
        EXPECT_EQ(c.style.outlineColor, c.outline);
        EXPECT_EQ(c.style.outlineThickness, c.thickness);
        // Comparing optionals checks both whether a position is present and, when it is, its
        // value.
        EXPECT_EQ(c.style.position, c.position);
    }
}

TEST(LockerLayout, ListsAreSingleSelectionWithWhiteText)
{
    const ListBoxLayout characters = CharacterListLayout();
    EXPECT_EQ(characters.position, sf::Vector2i(6, 18));
    EXPECT_EQ(characters.itemSize, sf::Vector2i(180, 22));
    EXPECT_EQ(characters.title, "Available Characters");
    const ListBoxLayout lockers = LockerListLayout();
    // The locker list starts where the character list ends: 6 + 180 = 186.
    EXPECT_EQ(lockers.position, sf::Vector2i(186, 18));
    EXPECT_EQ(lockers.itemSize, sf::Vector2i(260, 22));
    EXPECT_EQ(lockers.title, "Lockers");
    for (const ListBoxLayout& list : {characters, lockers}) {
        EXPECT_EQ(list.inset, 1.0f);
        EXPECT_EQ(list.base, Grey);
        EXPECT_EQ(list.textColor, sf::Color::White);
        EXPECT_EQ(list.maxSelected, 1);
    }
    EXPECT_EQ(LockerGridOrigin, sf::Vector2i(450, 43));
}

TEST(LockerLayout, NotesWrapAndSearchDoesNot)
{
    struct Case
    {
        const char* name;
        TextInputLayout layout;
        sf::Vector2i builtAt, size, position;
        const char* label;
        std::optional<int> wrap, limit;
    };
    const char* notes = "Locker Notes: (Shift + Enter for new line)";
    // Both notes inputs wrap at 25 and accept up to 220 characters. Search has no wrap and accepts
    // 30. Unlike the notes inputs, search is placed somewhere other than where it is built: (6,
    // 596) against (3, 580).
    const Case cases[] = {
        {"locker notes", LockerNotesInputLayout(), {450, 520}, {266, 100}, {450, 520}, notes, 25, 220},
        {"separate notes", SeparateNotesInputLayout(), {3, 520}, {266, 100}, {3, 520}, notes, 25, 220},
        {"search", LockerSearchInputLayout(), {3, 580}, {177, 24}, {6, 596}, "Search Lockers",
         std::nullopt, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TextInputLayout& l = c.layout;
        EXPECT_EQ(l.builtAt, c.builtAt);
        EXPECT_EQ(l.size, c.size);
        EXPECT_EQ(l.position, c.position);
        EXPECT_EQ(l.label, c.label);
        EXPECT_EQ(l.wordWrapWidth, c.wrap);
        EXPECT_EQ(l.lengthLimit, c.limit);
        EXPECT_EQ(l.base, Grey);
        EXPECT_EQ(l.labelOutline, sf::Color::Black);
        EXPECT_EQ(l.textColor, sf::Color::White);
        EXPECT_TRUE(l.isLeftAligned);
        // Every input shifts its text 5 px right of its left edge.
        EXPECT_EQ(l.textOffset, F(5, 0));
        EXPECT_EQ(l.textOutlineColor, sf::Color::Black);
        EXPECT_EQ(l.textOutlineThickness, 1.0f);
        EXPECT_FALSE(l.isNumericOnly);
    }
}

TEST(LockerLayout, SearchResultBox)
{
    const ScrollTextBoxLayout box = SearchResultBoxLayout();
    EXPECT_EQ(box.position, sf::Vector2i(4, 457));
    // The size is a float vector while the position is an integer one.
    EXPECT_EQ(box.size, F(177, 120));
    EXPECT_EQ(box.background, Grey);
    EXPECT_EQ(box.outlineColor, sf::Color(80, 80, 80, 255));
    EXPECT_EQ(box.outlineThickness, 1.0f);
    EXPECT_EQ(box.textCharacterSize, 13u);
    EXPECT_EQ(box.textOutlineColor, sf::Color::Black);
    EXPECT_EQ(box.textOutlineThickness, 1.0f);
    EXPECT_EQ(box.textColor, sf::Color(255, 217, 90, 255));
    EXPECT_EQ(box.visibleRows, 7);
    EXPECT_EQ(box.wrapWidth, 22);
}

TEST(MainDrawing, PanelLinesAreCentredAndSixteenPixelsApart)
{
    // InfoLineX centres a line as W / 2 minus half its width, truncated. For example, 800 gives
    // 400 - 60.25 = 339.75, which becomes 339; 503 and 502 both give 201.
    EXPECT_EQ(InfoLineX(502, 100.0f), 201);
    EXPECT_EQ(InfoLineX(503, 100.0f), 201);
    EXPECT_EQ(InfoLineX(502, 99.0f), 201); // 251 - 49.5 truncates
    EXPECT_EQ(InfoLineX(800, 120.5f), 339);
    EXPECT_EQ(PanelLineY(0), 0);
    EXPECT_EQ(PanelLineY(5), 80);
    EXPECT_EQ(PanelCharacterSize(1.0f), 16u);
    EXPECT_EQ(PanelCharacterSize(0.5f), 8u);
    // The panel's character size is 16 times the icon scale, truncated: 16 * 400 / 502 is about
    // 12.75, giving 12.
    EXPECT_EQ(PanelCharacterSize(400.0f / 502.0f), 12u);
    // The hint line starts 3 px from the left and 42 px above the bottom edge: 452 - 42 = 410 and
    // 600 - 42 = 558.
    EXPECT_EQ(HintLinePosition(452), F(3, 410));
    EXPECT_EQ(HintLinePosition(600), F(3, 558));
    EXPECT_STREQ(HintText, "Right click character name to bring up companion window. limit 8");
    EXPECT_EQ(HintCharacterSize, 13u);
}

TEST(MainDrawing, BackgroundAlphaOfTheFiveTransparencyLevels)
{
    struct Case
    {
        float alpha;
        std::uint8_t out;
    };
    // The alpha is 255 times the level, truncated: 0.75 gives 191.25, so 191; 0.5 gives 127.5, so
    // 127.
    const Case cases[] = {{1.0f, 255}, {0.75f, 191}, {0.5f, 127}, {0.25f, 63}, {0.0f, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.alpha);
        EXPECT_EQ(BackgroundAlpha(c.alpha), c.out);
    }
}

} // namespace
