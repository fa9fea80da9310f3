#include "app/MainLayout.hpp"
#include "app/Quenlow.hpp"
#include "app/WindowSize.hpp"
#include "platform/Topmost.hpp"
#include "platform/WindowStyle.hpp"

void Quenlow::CommonWindowSetUp(sf::Window& window)
{
    window.setKeyRepeatEnabled(false);
    window.setFramerateLimit(static_cast<unsigned>(frameLimit));
    window.setVerticalSyncEnabled(true);
}

void Quenlow::ApplyMainLayout(bool seeThrough)
{
    const int W = mainWidth;
    const int barTop = seeThrough ? 28 : 2;
    hitPointBar.SetPosition(W - 122, barTop);
    energyBar.SetPosition(W - 122, barTop + 25);
    experienceBar.SetPosition(W - 122, barTop + 50);
    // Placed even without the GUI sheet: a sprite without texture draws nothing wherever it is.
    const MainSprites sprites = MainSpriteLayout(W);
    for (auto [sprite, layout] : {std::pair{&sackToggle, &sprites.sackToggle}, {&pouchToggle, &sprites.pouchToggle},
             {&beltToggle, &sprites.beltToggle}, {&handSlotSprite, &sprites.handSlotSprite},
             {&critsToggle, &sprites.critsToggle}, {&lockerToggle, &sprites.lockerToggle}})
    {
        if (layout->position)
            sprite->setPosition(*layout->position);
    }
}

void Quenlow::RecreateMainWindow(int width, int height, int x, int y)
{
    mainWidth = width;
    mainHeight = height;
    if (sizeOverride.enabled)
    {
        mainWidth = sizeOverride.first;
        mainHeight = sizeOverride.second;
    }
    // X11 ends the program on a window side of 0; a side past four desktops is never meant.
    const PixelSize size = ClampWindowSize(mainWidth, mainHeight, desktopRight, desktopBottom);
    mainWidth = static_cast<int>(size.width);
    mainHeight = static_cast<int>(size.height);

    MainWindow.create(sf::VideoMode(size.width, size.height, 32), titleText + versionText, sf::Style::Default);
    MainWindow.setPosition({x, y});
    MainWindow.requestFocus();
    CommonWindowSetUp(MainWindow);
    platform::RemoveMaximizeBox(MainWindow);
    if (windowIcon.getSize() == sf::Vector2u(64, 64))
        MainWindow.setIcon(64, 64, windowIcon.getPixelsPtr());
    mainTouch.Register(MainWindow);

    const int W = mainWidth;
    const int H = mainHeight;
    characterTabs.x = 5;
    characterTabs.y = H - 64;
    characterTabs.bounds.left = 5;
    characterTabs.bounds.top = H - 64;
    characterTabs.frame.setPosition(1.0f, static_cast<float>(H - 64));
    onTopToggle.SetPosition(3, H - 19);
    exitButton.SetPosition(W - 37, 3);
    resetButton.SetPosition(W / 2 - 10, H - 20);
    saveButton.SetPosition(W / 2 - 62, H - 20);
    ApplyMainLayout(windowAlpha < 1.0f);

    RebuildWindowFrames();
    ApplyOnTop();

    iconScale = std::min(1.0f, static_cast<float>(W) / 502.0f);
    for (IconTile& tile : statTiles)
        tile.SetScale(iconScale);
    for (IconTile& tile : skillTiles)
        tile.SetScale(iconScale);
}

void Quenlow::RebuildWindowFrames()
{
    FrameSizes sizes;
    sizes.mainWidth = mainWidth;
    sizes.mainHeight = mainHeight;
    sizes.noticeWidth = noticeWidth;
    sizes.noticeHeight = noticeHeight;
    sizes.lockerGridOrigin = lockerGridOrigin;
    frameSegments = BuildWindowFrames(sizes);
}

void Quenlow::ApplyOnTop()
{
    const bool onTop = onTopToggle.on;
    platform::SetTopmost(MainWindow, onTop);
    for (std::size_t k = 0; k < CompanionWindow.size(); ++k)
        if (companionOpen[k])
            platform::SetTopmost(CompanionWindow[k], onTop);
    if (lockerOpen)
        platform::SetTopmost(OptionOn(OptionIndex::UseSeparateLockerWindow) ? SeparateLockerWindow : LockerWindow, onTop);
    if (sackOpen)
        platform::SetTopmost(SackWindow, onTop);
    if (beltOpen)
        platform::SetTopmost(BeltWindow, onTop);
    if (pouchOpen)
        platform::SetTopmost(PouchWindow, onTop);
    if (critsOpen)
        platform::SetTopmost(VisibleCritsWindow, onTop);
}

void Quenlow::CreateCompanionWindow(int index)
{
    if (index < 0 || index >= static_cast<int>(CompanionWindow.size()))
        return;
    companionOpen[index] = true;
    sf::RenderWindow& window = CompanionWindow[index];
    window.create(sf::VideoMode(static_cast<unsigned>(companionWidth), static_cast<unsigned>(companionHeight), 32), "",
        sf::Style::None);
    CommonWindowSetUp(window);
    window.setPosition({MainWindow.getPosition().x + mainWidth + 14, MainWindow.getPosition().y});
    platform::SetTopmost(window, onTopToggle.on);
}
