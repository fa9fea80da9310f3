/*
 * Lists the main window's clickable controls with names and screen rectangles for one view state,
 * built from the sprite, icon, tile and button layout functions. Tiles, tabs, bars, Reset and
 * Save, the inventory, crits and notices toggles appear only while a character is shown. The
 * locker, on-top and options controls are always listed, the Exit button only in see-through mode,
 * and the restore icons only when that kind of tile is shown but some are removed. Entries come in
 * the order they are added.
 */
#include "app/MainControls.hpp"

#include "app/MainPlacement.hpp"
#include "app/TileLayout.hpp"

#include <cmath>

namespace {

int Scaled(int size, float scale)
{
    // Cut toward zero: 50 at scale 0.9 is 45, and 60 at 1.5 is 90.
    return static_cast<int>(std::trunc(static_cast<float>(size) * scale));
}

sf::IntRect Area(sf::Vector2i place, sf::Vector2i size)
{
    return {place.x, place.y, size.x, size.y};
}

sf::Vector2i CellSize(const SpriteLayout& sprite)
{
    // A sprite without a cell gives an area of 0 x 0.
    return sprite.cell ? sf::Vector2i(sprite.cell->width, sprite.cell->height) : sf::Vector2i();
}

} // namespace

std::vector<ShownControl> MainWindowControls(const MainWindowView& view)
{
    const int W = view.width;
    const int H = view.height;
    const float s = view.iconScale;
    const MainSprites sprites = MainSpriteLayout(W, H);
    const MainIconPlaces icons = MainIconLayout(W, H, view.seeThrough);
    std::vector<ShownControl> shown;
    const auto add = [&](std::string name, sf::IntRect area) { shown.push_back({std::move(name), area}); };

    if (view.characterShown)
    {
        // Every skill and stat tile shares this one scaled size.
        const sf::Vector2i tileSize(Scaled(50, s), Scaled(60, s));
        if (!view.hideSkills)
        {
            // Skill tile places depend on whether the stats are hidden too.
            const std::vector<sf::Vector2i> places = LayoutSkillTiles(view.shownSkillTiles, s, W, view.hideStats);
            for (std::size_t k = 0; k < places.size(); ++k)
                add("skill tile " + std::to_string(k), Area(places[k], tileSize));
        }
        if (!view.hideStats)
        {
            const std::vector<sf::Vector2i> places = LayoutStatTiles(view.shownStatTiles, s, W);
            for (std::size_t k = 0; k < places.size(); ++k)
                add("stat tile " + std::to_string(k), Area(places[k], tileSize));
        }

        const TabBarLayout tabBar = CharacterTabsLayout();
        // After a resize the tab row is placed from the window height; otherwise it keeps the tab
        // bar's own position.
        const sf::Vector2i tabs = view.resized ? CharacterTabsPlace(H) : tabBar.position;
        // Tab k starts k tab widths to the right, one tab per client.
        for (int k = 0; k < view.clientCount; ++k)
            add("tab " + std::to_string(k),
                Area({tabs.x + k * tabBar.tabSize.x, tabs.y}, tabBar.tabSize));

        const sf::Vector2i barSize(Scaled(HitPointBarLayout().size.x, s), Scaled(HitPointBarLayout().size.y, s));
        const char* const bars[] = {"hit point bar", "energy bar", "experience bar"};
        // The three bars stack BarPitch apart from the hit point bar's place, each with the hit
        // point bar's scaled size.
        for (int k = 0; k < 3; ++k)
            add(bars[k], Area(icons.hitPointBar + sf::Vector2i(0, k * BarPitch), barSize));

        add("Reset button", Area(ResetButtonPlaceWithClients(W, H), ResetButtonLayout(W, H).size));
        add("Save button", Area(SaveButtonPlaceWithClients(W, H), SaveButtonLayout(W, H).size));
        add("sack toggle", Area(icons.sackToggle, CellSize(sprites.sackToggle)));
        add("pouch toggle", Area(icons.pouchToggle, CellSize(sprites.pouchToggle)));
        add("belt toggle", Area(icons.beltToggle, CellSize(sprites.beltToggle)));
        add("hand slots", Area(icons.handSlotSprite, CellSize(sprites.handSlotSprite)));
        add("crits toggle", Area(icons.critsToggle, CellSize(sprites.critsToggle)));
        add("notices toggle", Area(NoticesTogglePlace(W), CellSize(sprites.noticesToggle)));
    }

    add("locker toggle", Area(icons.lockerToggle, CellSize(sprites.lockerToggle)));
    const ToggleLayout onTop = OnTopToggleLayout();
    add("on-top toggle", Area(view.resized ? OnTopTogglePlace(H) : onTop.position, onTop.size));
    if (view.seeThrough)
    {
        const ButtonLayout exit = ExitButtonLayout();
        add("Exit button", Area(view.resized ? ExitButtonPlace(W) : exit.position, exit.size));
    }
    // Shown only when fewer than all stat tiles are shown and stats are not hidden.
    if (view.shownStatTiles < StatTileTotal && !view.hideStats)
        add("restore-stats icon", Area(icons.restoreStatsIcon, CellSize(sprites.restoreStatsIcon)));
    if (view.shownSkillTiles < SkillTileTotal && !view.hideSkills)
        add("restore-skills icon", Area(icons.restoreSkillsIcon, CellSize(sprites.restoreSkillsIcon)));
    // The options icon's place depends on whether any client is open and on see-through mode.
    add("options icon", Area(OptionsIconPlace(W, false, view.clientCount > 0, view.seeThrough),
                            CellSize(sprites.optionsIcon)));
    return shown;
}
