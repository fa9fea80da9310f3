/*
 * Handles key presses and icon clicks for the main window. Keys are read from the shared member
 * event. Digits 1 to 3 set one icon scale for every stat and skill tile and the three bars; F3
 * puts the notice window back at its default place; F2 pushes a test notice; F1 acts on older
 * characters. Escape and F1 return true. An icon click flips a window's open flag together with
 * its toggle's texture rectangle through Flip, then creates or closes that window and reapplies
 * the on-top setting.
 */
#include "app/Quenlow.hpp"

#include <SFML/Window/Keyboard.hpp>

#include <algorithm>
#include <iostream>

namespace {

// A window toggle's look while its window is closed and while it is open.
struct ToggleCells
{
    sf::IntRect closed, open;
};

// In each pair the open cell starts one cell width to the right of the closed cell in the same
// row; for the locker, x is 192 when closed and 224 when open, with a width of 32.
const ToggleCells LockerCells{{192, 192, 32, 26}, {224, 192, 32, 26}};
const ToggleCells SackCells{{0, 192, 32, 26}, {32, 192, 32, 26}};
const ToggleCells PouchCells{{0, 218, 32, 26}, {32, 218, 32, 26}};
const ToggleCells BeltCells{{0, 244, 32, 26}, {32, 244, 32, 26}};
const ToggleCells CritsCells{{192, 128, 26, 45}, {218, 128, 26, 45}};

// Flips the window's open flag and the toggle's look with it; the new state.
bool Flip(bool& open, sf::Sprite& toggle, const ToggleCells& cells)
{
    open = !open;
    toggle.setTextureRect(open ? cells.open : cells.closed);
    return open;
}

// Tests the pointer against the sprite's on-screen bounds, so the sprite's position and scale are
// taken into account.
bool Hit(const sf::Sprite& sprite, sf::Vector2i mouse)
{
    return sprite.getGlobalBounds().contains(static_cast<float>(mouse.x), static_cast<float>(mouse.y));
}

} // namespace

// Keeps iconScale in step with what every stat tile, skill tile and bar draws at; PaintMainWindow
// also sizes the panel text from it.
void Quenlow::SetIconScale(float scale)
{
    iconScale = scale;
    for (IconTile& tile : statTiles)
        tile.SetScale(scale);
    for (IconTile& tile : skillTiles)
        tile.SetScale(scale);
    hitPointBar.SetScale(scale);
    energyBar.SetScale(scale);
    experienceBar.SetScale(scale);
}

bool Quenlow::HandleMainWindowKey()
{
    const sf::Keyboard::Key key = event.key.code;
    if (key == sf::Keyboard::Escape)
        return true;
    if (key == sf::Keyboard::Num1 || key == sf::Keyboard::Num2 || key == sf::Keyboard::Num3)
    {
        // A digit typed into a scale field of the options page belongs to that field.
        const bool typing = optionsOpen && (optionsPanel.sackScaleInput.focused ||
                                               optionsPanel.pouchScaleInput.focused ||
                                               optionsPanel.beltScaleInput.focused);
        if (!typing)
            SetIconScale(key == sf::Keyboard::Num1 ? 1.0f : key == sf::Keyboard::Num2 ? 0.75f : 0.5f);
        return false;
    }
    if (key == sf::Keyboard::F3)
    {
        // Only the stored position changes when the window is closed; an open window is moved at
        // once.
        noticeWindowPosition = DefaultNoticePlace();
        if (NoticeWindow.isOpen())
            NoticeWindow.setPosition(noticeWindowPosition);
        return false;
    }
    if (key == sf::Keyboard::F2)
    {
        // The test notice needs at least one client and goes to the first one.
        if (!memoryReader.clients.empty())
            PushNotice(memoryReader.clients[0], "TEST\nGreatsword skill has increased!");
        return false;
    }
    if (key == sf::Keyboard::F1)
    {
        // Clients whose age is below AgeIndex::Old are skipped; DrinkOnKey is called with the
        // index of each of the rest.
        for (int i = 0; i < static_cast<int>(memoryReader.clients.size()); ++i)
        {
            if (memoryReader.clients[static_cast<std::size_t>(i)].character.age < static_cast<int>(AgeIndex::Old))
                continue;
            DrinkOnKey(i);
        }
        return true;
    }
    return false;
}

bool Quenlow::HandleMainWindowIcons()
{
    if (Hit(optionsIcon, mouse))
    {
        // The options icon returns at once, so a click on it reaches no other icon.
        optionsOpen = !optionsOpen;
        std::cout << (optionsOpen ? "Options open" : "Options closed") << std::endl;
        if (!optionsOpen)
        {
            // Leaving the page applies the three scale fields, by the same limits as opening a window.
            const auto rescale = [this](sf::RenderWindow& window, bool open, sf::Vector2i base, float scale) {
                // A window is rescaled only when both its flag and the window itself are open; the
                // base size comes from its stored width and height.
                if (open && window.isOpen())
                    ScaleWindow(window, base, scale);
            };
            rescale(SackWindow, sackOpen, {sackWidth, sackHeight}, optionsPanel.GetSackScale());
            rescale(PouchWindow, pouchOpen, {pouchWidth, pouchHeight}, optionsPanel.GetPouchScale());
            rescale(BeltWindow, beltOpen, {beltWidth, beltHeight}, optionsPanel.GetBeltScale());
        }
        return true;
    }
    // Restore clicks do not return: they fall through to the toggles below and, like a notices
    // toggle click, end in a false result.
    if (restoreStatsShown && Hit(restoreStatsIcon, mouse))
        for (IconTile& tile : statTiles)
            tile.SetShown(true);
    if (restoreSkillsShown && Hit(restoreSkillsIcon, mouse))
    {
        for (IconTile& tile : skillTiles)
            tile.SetShown(true);
        // Otherwise the next step would hide the maxed skills again.
        optionsPanel.optionList.SetSelected(static_cast<int>(OptionIndex::HideMaxedSkills), false);
    }
    if (Hit(lockerToggle, mouse))
    {
        // Flip returns the new state, so this branch runs on closing. Notes are committed first,
        // then every row is unchecked, which leaves SelectedLocker with nothing chosen.
        if (!Flip(lockerOpen, lockerToggle, LockerCells))
        {
            // A note being typed is stored while its locker is still chosen.
            CommitFocusedNotes(SelectedLocker());
            for (ListItem& item : characterList.items)
                item.checked = false;
            for (ListItem& item : lockerList.items)
                item.checked = false;
            lockerList.items.clear();
        }
        // Lockers are saved both on opening and on closing; the separate window is closed as well
        // only when the locker window closes.
        SaveLockers();
        CreateLockerWindow(lockerOpen);
        if (!lockerOpen)
            CreateSeparateLockerWindow(false);
        ApplyOnTop();
        return true;
    }
    if (Hit(sackToggle, mouse))
    {
        CreateSackWindow(Flip(sackOpen, sackToggle, SackCells));
        ApplyOnTop();
        return true;
    }
    if (Hit(pouchToggle, mouse))
    {
        CreatePouchWindow(Flip(pouchOpen, pouchToggle, PouchCells));
        ApplyOnTop();
        return true;
    }
    if (Hit(beltToggle, mouse))
    {
        CreateBeltWindow(Flip(beltOpen, beltToggle, BeltCells));
        ApplyOnTop();
        return true;
    }
    if (Hit(critsToggle, mouse))
    {
        CreateVisibleCritsWindow(Flip(critsOpen, critsToggle, CritsCells));
        // Unlike the other toggles, the crits window is also restyled after it is created or
        // closed.
        RestyleVisibleCritsWindow();
        ApplyOnTop();
        return true;
    }
    if (Hit(noticesToggle, mouse))
    {
        // Disabling drops every queued notice; enabling confirms with a notice on the first
        // client, if there is one.
        noticesEnabled = !noticesEnabled;
        if (!noticesEnabled)
            noticeFeed.clear();
        else if (!memoryReader.clients.empty())
            PushNotice(memoryReader.clients[0], "Notices are enabled\nClick to remove");
    }
    return false;
}
