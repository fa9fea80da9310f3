#pragma once

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <SFML/System/Vector2.hpp>

#include <cstdint>
#include <optional>
#include <string>

// Where every widget, sprite and text of the windows starts, as plain values that the
// application object's constructor applies. Positions depending on the main window take its
// width W and height H; W / 2 always truncates toward zero.

inline constexpr int DefaultMainWidth = 502;
inline constexpr int DefaultMainHeight = 452;

// The base colour of every widget.
inline const sf::Color WidgetGrey(150, 150, 150, 255);

// Top-left corner of the locker window's item grid.
inline const sf::Vector2i LockerGridOrigin(450, 43);

struct ButtonLayout
{
    sf::Vector2i builtAt;   // position given to the constructor
    sf::Vector2i size;
    sf::Color base;
    unsigned characterSize = 14;
    std::string label;
    sf::Vector2i position;  // where the constructor leaves it (a SetPosition when != builtAt)
};

ButtonLayout ExitButtonLayout();
ButtonLayout ResetButtonLayout(int mainWidth, int mainHeight);
ButtonLayout SaveButtonLayout(int mainWidth, int mainHeight);
ButtonLayout UpdateButtonLayout();
ButtonLayout ClearButtonLayout();

struct ToggleLayout
{
    sf::Vector2i position;
    sf::Vector2i size;
    sf::Color base;
    std::string onText;
    std::string offText;
    bool isOn = false;
};
ToggleLayout OnTopToggleLayout();

struct TabBarLayout
{
    sf::Vector2i position;
    sf::Vector2i tabSize;
    sf::Color base;
};
TabBarLayout CharacterTabsLayout();

// The bars are built at the places of the default size; the constructor then lays the main
// window's three out for the size the window has (MainIconLayout). The crit bar keeps its place
// in the visible-crits window.
struct ProgressBarLayout
{
    sf::Vector2i position; // the bar and its label area
    sf::Vector2i size;
    sf::Color fill;
    float scale = 1.0f;
    sf::Color labelOutlineColor;
    float labelOutlineThickness = 1.0f;
};
ProgressBarLayout HitPointBarLayout();
ProgressBarLayout EnergyBarLayout();
ProgressBarLayout ExperienceBarLayout();
ProgressBarLayout CritBarLayout();

struct ListBoxLayout
{
    sf::Vector2i position;
    sf::Vector2i itemSize;
    float inset = 1.0f;
    sf::Color base;
    std::string title;
    sf::Color textColor;
    int maxSelected = 1; // single selection
};
ListBoxLayout CharacterListLayout();
ListBoxLayout LockerListLayout();

struct TextInputLayout
{
    sf::Vector2i builtAt;
    sf::Vector2i size;
    sf::Color base;
    std::string label;
    sf::Color labelOutline;
    sf::Color textColor;
    bool isLeftAligned = true;
    sf::Vector2f textOffset;
    sf::Color textOutlineColor;
    float textOutlineThickness = 1.0f;
    bool isNumericOnly = false;
    std::optional<int> wordWrapWidth; // characters per line; none = no wrapping
    std::optional<int> lengthLimit;   // characters; none = unlimited
    sf::Vector2i position;            // placed again here after construction
};
TextInputLayout LockerNotesInputLayout();
TextInputLayout SeparateNotesInputLayout();
TextInputLayout LockerSearchInputLayout();

struct ScrollTextBoxLayout
{
    sf::Vector2i position;
    sf::Vector2f size;
    sf::Color background;
    sf::Color outlineColor;
    float outlineThickness = 1.0f;
    unsigned textCharacterSize = 13;
    sf::Color textOutlineColor;
    float textOutlineThickness = 1.0f;
    sf::Color textColor;
    int visibleRows = 7;
    int wrapWidth = 22; // characters per line
};
ScrollTextBoxLayout SearchResultBoxLayout();

// An sf::Text's look; no position means it is placed when drawn.
struct TextStyle
{
    unsigned characterSize = 16;
    sf::Color fill;
    sf::Color outlineColor;
    float outlineThickness = 0.0f;
    std::optional<sf::Vector2f> position;
};
TextStyle CompanionTitleTextStyle();
TextStyle CritsTextStyle();
TextStyle NoticeTextStyle();
TextStyle PanelTextStyle();
TextStyle TooltipTextStyle();
TextStyle LockerCellTextStyle(); // also the locker info text

// A sprite on the GUI sheet: no cell means the whole sheet, no position means placed when drawn.
struct SpriteLayout
{
    std::optional<sf::IntRect> cell;
    std::optional<sf::Vector2f> position;
};

struct MainSprites
{
    SpriteLayout noticeIconSprite;
    SpriteLayout sackToggle;
    SpriteLayout lockerToggle;
    SpriteLayout pouchToggle;
    SpriteLayout beltToggle;
    SpriteLayout handSlotSprite;
    SpriteLayout critsToggle;
    SpriteLayout noticesToggle;
    SpriteLayout noticeBackground;
    SpriteLayout optionsIcon;
    SpriteLayout restoreStatsIcon;
    SpriteLayout restoreSkillsIcon;
};
// The sheet cells, and the opaque main-window placement for W x H (MainIconLayout).
MainSprites MainSpriteLayout(int mainWidth, int mainHeight);

// The locker toggle's look while the locker window is open.
inline const sf::IntRect LockerToggleOpenCell(224, 192, 32, 26);

// Icon tiles: 16 skill tiles in two rows of eight, 9 stat tiles in one row.
inline constexpr int SkillTileTotal = 16;
inline constexpr int StatTileTotal = 9;
int SkillTileIcon(int tile);
int StatTileIcon(int tile);
sf::Vector2i SkillTileStart(int tile);
sf::Vector2i StatTileStart(int tile);

struct TileTextStyle
{
    unsigned characterSize = 16;
    float titleOutlineThickness = 2.0f;
    float valueOutlineThickness = 3.0f;
    sf::Color outlineColor;
    sf::Color valueFill;
};
TileTextStyle IconTileTextStyle();

// Main window drawing: the panel lines are centred on the window and 16 px apart at any scale.
int InfoLineX(int mainWidth, float lineWidth);
int PanelLineY(int index);
unsigned PanelCharacterSize(float iconScale);

inline constexpr const char* HintText = "Right click character name to bring up companion window. limit 8";
inline constexpr unsigned HintCharacterSize = 13;
inline constexpr float HintOutlineThickness = 2.0f;
sf::Vector2f HintLinePosition(int mainHeight);

// Opacity of the background sprite: the low 8 bits of trunc(alpha x 255).
std::uint8_t BackgroundAlpha(float windowAlpha);
