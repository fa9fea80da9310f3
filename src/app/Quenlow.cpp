/*
 * Builds the one application object and gets it ready to run. The constructor makes the main
 * window and builds its widgets from layout records through the anonymous helpers. It then wires
 * the button callbacks, loads the font, pictures and sounds from the data folder, and places the
 * bars, buttons, texts and icon tiles for the window's actual size. Widgets are built in the
 * initializer list before the font is loaded, so everything that shows text is styled or laid out
 * again after LoadResources. An enabled size override recreates the window before anything is
 * placed, so the placing uses the overridden size.
 */
#include "app/Quenlow.hpp"

#include "app/ApplyTextStyle.hpp"
#include "app/MainLayout.hpp"
#include "characters/CharacterStrings.hpp"
#include "platform/DestroyWatch.hpp"
#include "platform/FileKind.hpp"
#include "platform/WindowIdentity.hpp"
#include "platform/WindowStyle.hpp"
#include "widgets/TextureGeneration.hpp"

#include <iostream>

namespace {

const std::string DataFolder = "Data/QuenlowData/";

// Builds the button at layout.builtAt; the reset and save buttons are moved to their layout's
// position later in the constructor. The callback goes in by address, and the constructor fills
// the callbacks only after the buttons exist.
Button MakeButton(const ButtonLayout& layout, const sf::Font& font, ButtonCallback* callback)
{
    Button button(layout.builtAt.x, layout.builtAt.y, layout.size.x, layout.size.y, layout.label,
        layout.characterSize, layout.base, font, callback);
    return button;
}

ListBox MakeList(const ListBoxLayout& layout, const sf::Font& font)
{
    return ListBox(layout.position.x, layout.position.y, layout.itemSize.x, layout.itemSize.y, layout.base,
        layout.inset, font);
}

TextInput MakeInput(const TextInputLayout& layout, const sf::Font& font)
{
    return TextInput(layout.builtAt.x, layout.builtAt.y, layout.size.x, layout.size.y, layout.base, font);
}

// Only the size is set here; the font, colours and place come from ConfigureBar once the font has
// been loaded.
ProgressBar MakeBar(const ProgressBarLayout& layout)
{
    return ProgressBar(layout.size.x, layout.size.y);
}

void ApplySprite(sf::Sprite& sprite, const SpriteLayout& layout, const sf::Texture& texture)
{
    // Without a cell, the second argument resets the texture rect, so the sprite shows the whole
    // texture; with a cell, the rect is set right after.
    sprite.setTexture(texture, !layout.cell.has_value());
    if (layout.cell)
        sprite.setTextureRect(*layout.cell);
    if (layout.position)
        sprite.setPosition(*layout.position);
}

// Loads a font, picture or sound from Data/QuenlowData, opening only a regular file there.
template <class Resource>
bool LoadResource(Resource& resource, const std::string& fileName)
{
    const std::string path = DataFolder + fileName;
    // The && short-circuits, so loadFromFile is tried only when the path passed the regular-file
    // check; either failure gives false.
    return platform::IsRegularFileToLoad(path, std::cout) && resource.loadFromFile(path);
}

void ConfigureBar(ProgressBar& bar, const ProgressBarLayout& layout, const sf::Font& font)
{
    bar.SetFont(font);
    bar.SetFillColor(layout.fill);
    bar.SetScale(layout.scale);
    bar.SetLabelOutline(layout.labelOutlineColor, layout.labelOutlineThickness);
    bar.SetPosition(layout.position.x, layout.position.y);
}

} // namespace

// The font, the GUI texture and the callbacks are referenced by the widgets here before they are
// loaded or assigned. The three overrides are read by index: 0 is the position, 1 the size, 2 the
// locker position.
Quenlow::Quenlow(const std::string& title, int width, int height, int desktopRightEdge, int desktopBottomEdge,
    const StartupOverrides& overrides)
    : MainWindow(sf::VideoMode(static_cast<unsigned>(width), static_cast<unsigned>(height), 32), title, sf::Style::Default)
    , mainWidth(width)
    , mainHeight(height)
    , characterList(MakeList(CharacterListLayout(), font))
    , lockerList(MakeList(LockerListLayout(), font))
    , lockerNotesInput(MakeInput(LockerNotesInputLayout(), font))
    , separateNotesInput(MakeInput(SeparateNotesInputLayout(), font))
    , updateButton(MakeButton(UpdateButtonLayout(), font, &updateCallback))
    , clearButton(MakeButton(ClearButtonLayout(), font, &clearCallback))
    , lockerSearchInput(MakeInput(LockerSearchInputLayout(), font))
    , desktopRight(desktopRightEdge)
    , desktopBottom(desktopBottomEdge)
    , characterTabs(CharacterTabsLayout().position.x, CharacterTabsLayout().position.y,
          CharacterTabsLayout().tabSize.x, CharacterTabsLayout().tabSize.y, CharacterTabsLayout().base, font)
    , hitPointBar(MakeBar(HitPointBarLayout()))
    , energyBar(MakeBar(EnergyBarLayout()))
    , experienceBar(MakeBar(ExperienceBarLayout()))
    , critBar(MakeBar(CritBarLayout()))
    , exitButton(MakeButton(ExitButtonLayout(), font, &exitCallback))
    , resetButton(MakeButton(ResetButtonLayout(width, height), font, &resetCallback))
    , saveButton(MakeButton(SaveButtonLayout(width, height), font, &saveCallback))
    , onTopToggle(OnTopToggleLayout().position.x, OnTopToggleLayout().position.y, OnTopToggleLayout().size.x,
          OnTopToggleLayout().size.y, OnTopToggleLayout().base, font)
    , titleText(title)
    , optionsPanel(guiTexture, font)
    , positionOverride(overrides[0])
    , sizeOverride(overrides[1])
    , lockerPositionOverride(overrides[2])
{
    // Records that the window was made framed at the requested size.
    framedMainSize = sf::Vector2u(static_cast<unsigned>(width), static_cast<unsigned>(height));
    mainTouch.Register(MainWindow);
    platform::NameWindow(MainWindow, "quenlow-main");
    platform::WatchDestruction(MainWindow);

    // Each button calls a member operation of this object.
    exitCallback = [this] { ExitButtonPressed(); };
    // The lambdas keep this; copying is deleted, so the address they hold stays the object's own.
    resetCallback = [this] { ResetTimerButtonPressed(); };
    saveCallback = [this] { SaveButtonPressed(); };

    // Loads the font and textures first, so the locker widgets configured next and everything
    // styled below have them.
    LoadResources();
    ConfigureLockerWidgets();

    // The override's size replaces both dimensions, and the window is made anew at
    // positionOverride's coordinates.
    if (sizeOverride.enabled)
    {
        mainWidth = sizeOverride.first;
        mainHeight = sizeOverride.second;
        RecreateMainWindow(mainWidth, mainHeight, positionOverride.first, positionOverride.second);
    }

    MainWindow.requestFocus();
    CommonWindowSetUp(MainWindow);
    MainWindow.setTitle(titleText + versionText);
    platform::RemoveMaximizeBox(MainWindow);

    ConfigureBar(hitPointBar, HitPointBarLayout(), font);
    ConfigureBar(energyBar, EnergyBarLayout(), font);
    ConfigureBar(experienceBar, ExperienceBarLayout(), font);
    ConfigureBar(critBar, CritBarLayout(), font);
    // Their built places suit only the default width: laid out for the size the window has,
    // as a resize lays them out.
    PlaceMainBars(windowAlpha < 1.0f);
    // These layouts take mainWidth and mainHeight, which may differ from the width and height
    // arguments after a size override.
    const ButtonLayout reset = ResetButtonLayout(mainWidth, mainHeight);
    const ButtonLayout save = SaveButtonLayout(mainWidth, mainHeight);
    resetButton.SetPosition(reset.position.x, reset.position.y);
    saveButton.SetPosition(save.position.x, save.position.y);
    // The Exit button was built before the font was loaded: its label is laid out again.
    exitButton.SetPosition(exitButton.x, exitButton.y);
    const ToggleLayout toggle = OnTopToggleLayout();
    onTopToggle.SetOnText(toggle.onText);
    onTopToggle.SetOffText(toggle.offText);
    ApplyTextStyle(companionTitleText, CompanionTitleTextStyle(), font);
    ApplyTextStyle(critsText, CritsTextStyle(), font);
    ApplyTextStyle(noticeText, NoticeTextStyle(), font);

    classNames = MakeClassNames();
    ageNames = MakeAgeNames();
    // Runs after LoadResources, because the tiles take the loaded font and skills texture.
    BuildTiles();
}

void Quenlow::LoadResources()
{
    // A failed load is only reported; the program goes on with the font left unloaded.
    if (!LoadResource(font, "arial.ttf"))
        std::cout << "failed to load arial.ttf" << std::endl;

    if (!LoadResource(backgroundTexture, "back02.png"))
    {
        std::cout << "failed to load back02.png" << std::endl;
    }
    else
    {
        // Repeating lets the background sprite tile a texture rect larger than the image.
        backgroundTexture.setRepeated(true);
        backgroundSprite.setTexture(backgroundTexture);
        // Opaque white multiplies each pixel by one, leaving the picture's colours unchanged.
        backgroundSprite.setColor(sf::Color(255, 255, 255, 255));
    }
    ApplyTextStyle(panelText, PanelTextStyle(), font);
    ApplyTextStyle(tooltipText, TooltipTextStyle(), font);

    if (!LoadResource(skillsTexture, "Skills.png"))
        std::cout << "failed to load Skills.png" << std::endl;
    RebuildWindowFrames();

    if (!LoadResource(windowIcon, "icon.png"))
        std::cout << "unable to open icon.png" << std::endl;
    else if (windowIcon.getSize() == sf::Vector2u(64, 64))
        MainWindow.setIcon(64, 64, windowIcon.getPixelsPtr());

    if (!LoadResource(guiTexture, "Gui.png"))
        std::cout << "failed to load Gui.png" << std::endl;
    else
        SetUpGuiSprites();

    // A missing sound plays silence; nothing of ours is reported for it.
    LoadResource(ageSoundBuffer1, "untitled.wav");
    LoadResource(ageSoundBuffer2, "untitled2.wav");
    ageSound1.setBuffer(ageSoundBuffer1);
    ageSound2.setBuffer(ageSoundBuffer2);
    widgets::TextureContentChanged();
}

void Quenlow::SetUpGuiSprites()
{
    // Places the sprites for mainWidth x mainHeight as they stand at the time of the call.
    const MainSprites sprites = MainSpriteLayout(mainWidth, mainHeight);
    ApplySprite(noticeIconSprite, sprites.noticeIconSprite, guiTexture);
    ApplySprite(sackToggle, sprites.sackToggle, guiTexture);
    ApplySprite(lockerToggle, sprites.lockerToggle, guiTexture);
    ApplySprite(pouchToggle, sprites.pouchToggle, guiTexture);
    ApplySprite(beltToggle, sprites.beltToggle, guiTexture);
    ApplySprite(handSlotSprite, sprites.handSlotSprite, guiTexture);
    ApplySprite(critsToggle, sprites.critsToggle, guiTexture);
    ApplySprite(noticesToggle, sprites.noticesToggle, guiTexture);
    ApplySprite(noticeBackground, sprites.noticeBackground, guiTexture);
    ApplySprite(optionsIcon, sprites.optionsIcon, guiTexture);
    ApplySprite(restoreStatsIcon, sprites.restoreStatsIcon, guiTexture);
    ApplySprite(restoreSkillsIcon, sprites.restoreSkillsIcon, guiTexture);
}

void Quenlow::BuildTiles()
{
    const TileTextStyle style = IconTileTextStyle();
    // The style shared by every tile: the skills texture, the font, the size and the outline
    // colour for both texts. The title and value texts then get their own outline thickness, and
    // the value text gets its fill colour.
    const auto styleTile = [&](IconTile& tile) {
        // Points at the member texture; this stays valid for the object's life because the object
        // is never copied.
        tile.renderStates.texture = &skillsTexture;
        for (sf::Text* text : {&tile.titleText, &tile.valueText})
        {
            text->setFont(font);
            text->setCharacterSize(style.characterSize);
            text->setOutlineColor(style.outlineColor);
        }
        tile.titleText.setOutlineThickness(style.titleOutlineThickness);
        tile.valueText.setOutlineThickness(style.valueOutlineThickness);
        tile.valueText.setFillColor(style.valueFill);
    };
    // Clearing first makes a second call rebuild the tiles instead of appending a second set.
    skillTiles.clear();
    for (int k = 0; k < SkillTileTotal; ++k)
    {
        // The reference is used only before the next emplace_back, so a reallocation cannot leave
        // it dangling.
        IconTile& tile = skillTiles.emplace_back(SkillTileIcon(k));
        styleTile(tile);
        tile.SetPosition(SkillTileStart(k).x, SkillTileStart(k).y);
    }
    statTiles.clear();
    for (int k = 0; k < StatTileTotal; ++k)
    {
        IconTile& tile = statTiles.emplace_back(StatTileIcon(k));
        styleTile(tile);
        tile.SetPosition(StatTileStart(k).x, StatTileStart(k).y);
    }
}

bool Quenlow::OptionOn(OptionIndex option) const
{
    // The option's state is held only by the options panel's check list; the application object
    // keeps no copy of it.
    return optionsPanel.IsOn(option);
}
