#include "app/Quenlow.hpp"
#include "app/WindowEvents.hpp"
#include "app/WindowSize.hpp"
#include "client/ClientWindows.hpp"
#include "platform/DestroyWatch.hpp"
#include "platform/EndRequest.hpp"
#include "widgets/Latin1.hpp"

#include <SFML/Window/Mouse.hpp>

#include <iostream>

namespace {

bool IsLeft(const sf::Event& event, sf::Event::EventType type)
{
    return event.type == type && event.mouseButton.button == sf::Mouse::Left;
}

} // namespace

void Quenlow::CloseAllClientHandles()
{
    for (int i = 0; i < static_cast<int>(memoryReader.clients.size()); ++i)
    {
        Client& client = memoryReader.clients[i];
        if (!client.handleOpen)
            continue;
        memoryReader.CloseClient(i); // writes "Closing handle"
        client.moduleFound = false;
        client.valid = false;
        client.handleOpen = false;
        client.seen = false;
    }
    // The rest of this pass must not scan or read through the handles just closed.
    closeSequenceDone = true;
}

void Quenlow::CloseProgram()
{
    if (OptionOn(OptionIndex::SaveOnExit) && !configUnreadable)
        SaveConfig();
    CommitFocusedNotes(SelectedLocker());
    SaveLockers();
    MainWindow.close();
    CloseAllClientHandles();
    running = false;
}

void Quenlow::HandleMainWindowEvents()
{
    // Another program destroyed the window: without it the program would run on unseen, holding
    // its data folder. It ends as its close button ends it.
    if (platform::WasDestroyed(MainWindow))
    {
        CloseProgram();
        return;
    }
    mouse = sf::Mouse::getPosition(MainWindow);
    // The system asking the program to end (SIGTERM, Ctrl+C) is a close request too.
    if (platform::TakeEndRequest())
    {
        CloseProgram();
        return;
    }
    // Touch points of the window come first, then SFML's own events.
    while (mainTouch.PollEvent(event) || PollWindowEvent(MainWindow, event))
    {
        if (event.type == sf::Event::Closed)
        {
            CloseProgram();
            return;
        }
        if (event.type == sf::Event::LostFocus)
            mainDragging = false;
        if (event.type == sf::Event::Resized)
        {
            // X reports every step of a border drag; re-creating the window at one would end
            // the drag. The last size is acted on once it has settled.
            mainResize.Resized({static_cast<int>(event.size.width), static_cast<int>(event.size.height)},
                resizeClock.getElapsedTime());
        }

        if (optionsOpen)
        {
            previousWindowAlpha = windowAlpha;
            previousCompanionAlpha = companionAlpha;
            if (optionsPanel.HandleEvent(event, mouse))
            {
                const OptionsPanelChoices choices = optionsPanel.GetChoices();
                autoYpEnabled = choices.autoYpOn;
                if (choices.windowAlpha)
                    windowAlpha = *choices.windowAlpha;
                if (windowAlpha != previousWindowAlpha)
                    RestyleForWindowAlpha();
                if (choices.companionAlpha)
                    companionAlpha = *choices.companionAlpha;
                if (companionAlpha != previousCompanionAlpha)
                    RestyleOpenCompanionWindows();
                ApplyGuiTextColor(choices.guiTextColor);
                // Without its option the separate locker window is neither drawn nor handled.
                if (!OptionOn(OptionIndex::UseSeparateLockerWindow) && SeparateLockerWindow.isOpen())
                    CloseSeparateLockerWindow();
                return;
            }
        }
        // The options page covers the character page: nothing it hides takes an event.
        else if (HandleCharacterPageEvent())
        {
            return;
        }

        if (event.type == sf::Event::KeyPressed && HandleMainWindowKey())
            return;
        if (event.type == sf::Event::MouseButtonPressed && HandleMainWindowIcons())
            return;

        if (IsLeft(event, sf::Event::MouseButtonPressed))
        {
            mainDragOffset = MainWindow.getPosition() - sf::Mouse::getPosition();
            mainDragging = true;
        }
        if (IsLeft(event, sf::Event::MouseButtonReleased) || event.type == sf::Event::TouchEnded)
            EndDrags();
        if (event.type == sf::Event::TouchBegan && event.touch.finger == 0)
        {
            mainDragOffset = MainWindow.getPosition() - sf::Vector2i(event.touch.x, event.touch.y);
            mainDragging = true;
        }
        if (event.type == sf::Event::MouseMoved && mainDragging)
            MainWindow.setPosition(sf::Mouse::getPosition() + mainDragOffset);
    }
    // Only a queue read to its end tells whether the size has settled.
    mainResize.QueueRead(resizeClock.getElapsedTime());
    SettleMainWindowResize();
}

bool Quenlow::HandleCharacterPageEvent()
{
    // Tiles: a right click hides a tile.
    for (IconTile& tile : statTiles)
        if (tile.HandleEvent(event, mouse))
            return true;
    for (IconTile& tile : skillTiles)
        if (tile.HandleEvent(event, mouse))
            return true;

    {
        const int before = characterTabs.selectedIndex;
        if (characterTabs.HandleEvent(event, mouse.x, mouse.y))
        {
            std::vector<Client>& clients = memoryReader.clients;
            const int selected = characterTabs.selectedIndex;
            const bool isClient = selected >= 0 && selected < static_cast<int>(clients.size());
            if (isClient)
                VisibleCritsWindow.setTitle(FromLatin1(clients[selected].character.displayName + " - Visible Crits"));
            // The character just picked is quiet until the next full read; the others go on, or
            // a click at the moment another turns Very Old would cost it its Auto YP for good.
            if (selected != before && isClient)
                clients[selected].changesMuted = true;
            if (event.type == sf::Event::MouseButtonPressed)
            {
                if (event.mouseButton.button == sf::Mouse::Left && isClient &&
                    OptionOn(OptionIndex::GoToCharacterWhenSelected))
                {
                    const auto handle = ClientWindow(ClientWindowSystem(), clients[selected]);
                    if (handle != 0)
                        ClientWindowSystem().BringToFront(handle);
                }
                else if (event.mouseButton.button == sf::Mouse::Right)
                {
                    const int k = characterTabs.rightClickedIndex;
                    if (k >= 0 && k <= 7)
                    {
                        companionOpen[k] = !companionOpen[k];
                        if (companionOpen[k])
                            CreateCompanionWindow(k);
                        else
                            CompanionWindow[k].close();
                    }
                }
            }
            return true;
        }
    }
    if (exitButtonActive && exitButton.HandleEvent(event, mouse.x, mouse.y))
        return true;
    if (resetButton.HandleEvent(event, mouse.x, mouse.y))
        return true;
    if (saveButton.HandleEvent(event, mouse.x, mouse.y))
        return true;
    if (onTopToggle.IsPressedBy(event, mouse.x, mouse.y))
    {
        onTopToggle.on = !onTopToggle.on;
        ApplyOnTop();
        return true;
    }
    return false;
}
