#include "app/MainPlacement.hpp"
#include "app/Quenlow.hpp"
#include "app/TileLayout.hpp"
#include "client/ClientWindows.hpp"
#include "platform/DestroyWatch.hpp"
#include "widgets/Latin1.hpp"

#include <SFML/Window/Keyboard.hpp>
#include <SFML/Window/Mouse.hpp>

#include <algorithm>
#include <chrono>
#include <exception>
#include <iostream>

namespace {

const sf::IntRect NoticesOnCell{192, 0, 38, 38};
const sf::IntRect NoticesOffCell{230, 0, 38, 38};

// Places the shown tiles where the layout puts that many, steps them, and tells whether any
// tile is hidden. Hidden tiles are neither placed nor stepped.
template <class Layout>
bool PlaceShownTiles(std::vector<IconTile>& tiles, Layout layout)
{
    const auto shown = std::count_if(tiles.begin(), tiles.end(), [](const IconTile& t) { return t.IsShown(); });
    const std::vector<sf::Vector2i> positions = layout(static_cast<int>(shown));
    std::size_t j = 0;
    for (IconTile& tile : tiles)
    {
        if (!tile.IsShown())
            continue;
        tile.SetPosition(positions[j].x, positions[j].y);
        tile.Update();
        ++j;
    }
    return static_cast<std::size_t>(shown) < tiles.size();
}

} // namespace

void Quenlow::ScanClients()
{
    try
    {
        memoryReader.FindClients();
        memoryReader.AttachModules();
        memoryReader.OpenNewClients();
        // A process that could not be opened left the list at once: only shown clients vanish.
        if (memoryReader.RemoveVanishedClient())
        {
            RefreshCharacterList();
            noticeFeed.clear();
        }
    }
    catch (const std::exception& error)
    {
        std::cout << error.what() << std::endl;
    }
}

void Quenlow::EndDrags()
{
    mainDragging = beltDragging = pouchDragging = sackDragging = false;
    lockerDragging = separateLockerDragging = noticeDragging = false;
    companionDragging.fill(false);
}

void Quenlow::UpdateTick(sf::Time& dt)
{
    // After the close sequence the clients' handles are closed: nothing may scan or read them.
    if (closeSequenceDone)
        return;

    // 1. Drags end once the left button is up (the crits window ends its own drag).
    if (!sf::Mouse::isButtonPressed(sf::Mouse::Left))
        EndDrags();

    // 2-3. The client timer; at zero the clients are scanned.
    clientTimer -= dt;
    if (clientTimer <= sf::Time::Zero)
        ScanClients();

    std::vector<Client>& clients = memoryReader.clients;
    // 4. Presence.
    hasClients = !clients.empty();
    if (!hasClients)
        suppressChangeNotices = true;

    // 5. The first client found gets the first tab, and every client is read in this step.
    if (hasClients && characterTabs.selectedIndex < 0)
    {
        suppressChangeNotices = true;
        if (!characterTabs.tabs.empty())
        {
            for (auto& tab : characterTabs.tabs)
                tab.selected = false;
            characterTabs.tabs[0].selected = true;
            characterTabs.selectedIndex = 0;
        }
        clientTimer = sf::Time::Zero;
    }

    // 6. Notices icon.
    noticesToggle.setTextureRect(noticesEnabled ? NoticesOnCell : NoticesOffCell);

    // 7. Full read.
    if (clientTimer <= sf::Time::Zero && hasClients)
    {
        // Clients still without a window they are sure of share one search of the window tree.
        SearchDueClientWindows(ClientWindowSystem(), clients, std::chrono::steady_clock::now());
        for (int i = 0; i < static_cast<int>(clients.size()); ++i)
            UpdateCharacter(i);
        clientTimer = sf::seconds(0.5f);
        RefreshCharacterList();
        suppressChangeNotices = false;
        for (Client& client : clients)
            client.changesMuted = false;
    }

    // 8. A client just opened is read at once and everything again in the next step, its own
    // reads muted: one client's first reads must not quiet the others'.
    for (int i = 0; i < static_cast<int>(clients.size()); ++i)
    {
        if (clients[i].updateNow && clients[i].seen)
        {
            clients[i].changesMuted = true;
            UpdateCharacter(i);
            clients[i].updateNow = false;
            clientTimer = sf::Time::Zero;
            RefreshCharacterList();
        }
        Character& character = clients[i].character;
        if (character.timerRunning)
            character.timerElapsed += dt;
        character.attachedTime += dt;
    }
    if (scanAtNextStep)
    {
        scanAtNextStep = false;
        clientTimer = sf::Time::Zero;
    }

    // 9. Notice window position (where it stood last, once another program destroyed it).
    if (NoticeWindow.isOpen())
        noticeWindowPosition = platform::PositionOrLastKnown(NoticeWindow, noticeWindowPosition);

    // 10. Hand-slot tooltip.
    tooltipShown = false;
    {
        const float mx = static_cast<float>(mouse.x);
        const float my = static_cast<float>(mouse.y);
        // contains() is half-open and takes negative sizes from the other corner.
        const sf::FloatRect b = handSlotSprite.getGlobalBounds();
        const int selected = characterTabs.selectedIndex;
        if (b.contains(mx, my) && selected >= 0 &&
            selected < static_cast<int>(clients.size()))
        {
            const int column = static_cast<int>(mx - b.left) / 32;
            const Character& character = clients[selected].character;
            const ItemSlot& slot = column == 0 ? character.rightHand : character.leftHand;
            tooltipText.setString(slot.code == EmptyItemCode ? "Empty" : ItemCodeText(slot.code));
            tooltipShown = true;
            tooltipText.setPosition(mx - tooltipText.getGlobalBounds().width - 1.0f, my);
        }
    }

    // 11. Main window placement.
    const int W = mainWidth;
    const int H = mainHeight;
    optionsIcon.setPosition(sf::Vector2f(OptionsIconPlace(W, optionsOpen, !clients.empty(), exitButtonActive)));
    if (optionsOpen)
    {
        optionsPanel.Update(mouse, windowAlpha, companionAlpha);
        auto positionOf = [](const sf::Window& window) {
            return window.isOpen() ? platform::PositionOrLastKnown(window, {}) : sf::Vector2i();
        };
        optionsPanel.SetWindowPositionText({positionOf(MainWindow), positionOf(LockerWindow),
            positionOf(SeparateLockerWindow), positionOf(VisibleCritsWindow), positionOf(SackWindow),
            positionOf(BeltWindow), positionOf(PouchWindow), positionOf(CompanionWindow[0])});
    }
    else if (!clients.empty())
    {
        noticesToggle.setPosition(sf::Vector2f(NoticesTogglePlace(W)));
        const sf::Vector2i reset = ResetButtonPlaceWithClients(W, H);
        resetButton.SetPosition(reset.x, reset.y);
        const sf::Vector2i save = SaveButtonPlaceWithClients(W, H);
        saveButton.SetPosition(save.x, save.y);
    }

    // 12. Shift.
    shiftHeld = sf::Keyboard::isKeyPressed(sf::Keyboard::LShift) || sf::Keyboard::isKeyPressed(sf::Keyboard::RShift);

    // 13. Widget steps.
    characterTabs.Update(mouse);
    exitButton.Update(dt, mouse.x, mouse.y);
    resetButton.Update(dt, mouse.x, mouse.y);
    saveButton.Update(dt, mouse.x, mouse.y);
    onTopToggle.Update(dt, mouse.x, mouse.y);
    StepLockerWidgets(dt);

    // 14. The panel lines are rebuilt below while there are clients.
    infoLines.clear();

    // 15. Tiles of maxed skills hide themselves; only the restore icon brings them back.
    if (OptionOn(OptionIndex::HideMaxedSkills))
        for (IconTile& tile : skillTiles)
            if (tile.GetNumber() == 42)
                tile.SetShown(false);

    // 16-17. Skill tiles, then stat tiles.
    const int renderWidth = static_cast<int>(MainWindow.getSize().x);
    const bool hideStats = OptionOn(OptionIndex::HideStats);
    restoreSkillsShown = PlaceShownTiles(skillTiles,
        [&](int shown) { return LayoutSkillTiles(shown, iconScale, renderWidth, hideStats); });
    restoreStatsShown = PlaceShownTiles(statTiles, [&](int shown) { return LayoutStatTiles(shown, iconScale, mainWidth); });

    // 18. Panel.
    if (hasClients)
        DisplayInfo();

    // 19. Floating notices rise in the companion windows that show them.
    for (int k = 0; k < ShownFloatingNoticeQueues; ++k)
        AdvanceFloatingNotices(floatingNotices[static_cast<std::size_t>(k)]);

    // 20-21. The search results reach their box; the grid marks the slot under the pointer.
    UpdateLockerResultsAndHover();
}

void Quenlow::RebuildWidgetGeometry()
{
    if (hasClients)
    {
        for (IconTile& tile : skillTiles)
            if (tile.IsShown())
                tile.RebuildGeometry();
        for (IconTile& tile : statTiles)
            if (tile.IsShown())
                tile.RebuildGeometry();
        hitPointBar.RebuildGeometry();
        energyBar.RebuildGeometry();
        experienceBar.RebuildGeometry();
    }
    optionsPanel.RebuildGeometry();
}
