#include "app/MainPlacement.hpp"

#include <algorithm>

MainIconPlaces MainIconLayout(int mainWidth, int mainHeight, bool seeThrough)
{
    const int W = mainWidth;
    const int H = mainHeight;
    MainIconPlaces places;
    places.restoreStatsIcon = {W - 169, H - 22};
    places.restoreSkillsIcon = {W - 135, H - 22};
    if (!seeThrough)
    {
        places.hitPointBar = {W - 122, 2};
        places.sackToggle = {W - 98, 77};
        places.pouchToggle = {W - 66, 77};
        places.beltToggle = {W - 34, 77};
        places.handSlotSprite = {W - 98, 103};
        places.critsToggle = {W - 124, 77};
        places.lockerToggle = {W - 34, 103};
        return places;
    }
    places.hitPointBar = {W - 122, 28};
    places.sackToggle = {W - 96, 102};
    places.pouchToggle = {W - 64, 102};
    places.beltToggle = {W - 32, 102};
    places.lockerToggle = {W - 128, 102};
    // Under the options icon (W - 155, 40) and left of the locker toggle.
    places.critsToggle = {W - 156, 77};
    // Between the notices icon (W - 161, 1) and the Exit button, above the bars.
    places.handSlotSprite = {W - 120, 1};
    return places;
}

sf::Vector2i OptionsIconPlace(int mainWidth, bool optionsOpen, bool hasClients, bool exitShown)
{
    if (optionsOpen)
        return {mainWidth - 40, 8}; // the options page shows no Exit button
    if (!hasClients)
        return {mainWidth - 40, exitShown ? 30 : 8};
    return {mainWidth - 155, 40};
}

sf::Vector2i NoticesTogglePlace(int mainWidth)
{
    return {mainWidth - 161, 1};
}

sf::Vector2i ResetButtonPlaceWithClients(int mainWidth, int mainHeight)
{
    return {mainWidth - 49, mainHeight - 23};
}

sf::Vector2i SaveButtonPlaceWithClients(int mainWidth, int mainHeight)
{
    return {mainWidth - 101, mainHeight - 23};
}

sf::Vector2i ExitButtonPlace(int mainWidth)
{
    // The button is 40 wide: its right edge stays 2 px inside the window, as the bars' does.
    return {mainWidth - 42, 3};
}

sf::Vector2i OnTopTogglePlace(int mainHeight)
{
    // The toggle is 20 high: its bottom row is the window's last one.
    return {3, mainHeight - 20};
}

sf::Vector2i CharacterTabsPlace(int mainHeight)
{
    return {5, mainHeight - 64};
}

sf::Vector2i ResetButtonPlaceOnResize(int mainWidth, int mainHeight)
{
    return {mainWidth / 2 - 10, mainHeight - 20};
}

sf::Vector2i SaveButtonPlaceOnResize(int mainWidth, int mainHeight)
{
    return {mainWidth / 2 - 62, mainHeight - 20};
}

sf::IntRect MainIconArea(int mainWidth, int mainHeight)
{
    const int W = mainWidth;
    const int H = mainHeight;
    // Every control here reaches from its place rightwards, so the leftmost place bounds them all.
    int left = W;
    const auto take = [&](sf::Vector2i place) { left = std::min(left, place.x); };
    for (const bool seeThrough : {false, true})
    {
        const MainIconPlaces icons = MainIconLayout(W, H, seeThrough);
        for (const sf::Vector2i place : {icons.sackToggle, icons.pouchToggle, icons.beltToggle, icons.handSlotSprite,
                 icons.critsToggle, icons.lockerToggle, icons.restoreStatsIcon, icons.restoreSkillsIcon,
                 icons.hitPointBar})
            take(place);
    }
    for (const bool optionsOpen : {false, true})
        for (const bool hasClients : {false, true})
            for (const bool exitShown : {false, true})
                take(OptionsIconPlace(W, optionsOpen, hasClients, exitShown));
    take(NoticesTogglePlace(W));
    take(ExitButtonPlace(W));
    take(ResetButtonPlaceWithClients(W, H));
    take(SaveButtonPlaceWithClients(W, H));
    // A window narrower than the controls' reach is all of it.
    left = std::max(left, 0);
    return {left, 0, W - left, H};
}
