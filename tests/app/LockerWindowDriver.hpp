#pragma once

// Drives the locker windows of an application fixture the way a player does: the windows are
// put where the pointer can reach them and clicked and typed into through XTest.

#include "fakes/KeyPress.hpp"
#include "fakes/PointerWheel.hpp"
#include "fakes/ProgramRun.hpp"
#include "fakes/QuenlowFixture.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// Whether the list has that row, and only that row, chosen.
inline bool Checked(ListBox& list, int row)
{
    const std::vector<int>& selected = list.GetSelected();
    return selected.size() == 1 && selected[0] == row;
}

class LockerWindowDriver
{
public:
    explicit LockerWindowDriver(QuenlowFixture& fixture) : fixture(fixture), app(fixture.App()) {}

    // Opens the locker window at the desktop's top left, the main window out of its way.
    bool Open()
    {
        app.MainWindow.setPosition({1000, 0});
        app.lockerOpen = true;
        app.lockerWindowPosition = {1, 1};
        app.CreateLockerWindow(true);
        return Settled(app.LockerWindow, lockerOrigin);
    }

    // Opens the separate locker window below the main window.
    bool OpenSeparate()
    {
        app.separateLockerPosition = {1000, 470};
        app.CreateSeparateLockerWindow(true);
        return Settled(app.SeparateLockerWindow, separateOrigin);
    }

    // Clicks the main window's locker icon.
    void ClickLockerIcon()
    {
        const sf::FloatRect icon = app.lockerToggle.getGlobalBounds();
        const sf::Vector2i origin = xtest::ClientOrigin(app.MainWindow.getSystemHandle());
        xtest::ClickAt(origin.x + static_cast<int>(icon.left + icon.width / 2),
            origin.y + static_cast<int>(icon.top + icon.height / 2));
    }

    // Opens the options page and clicks the option's row until the option reads `on`.
    bool ClickOption(OptionIndex option, bool on)
    {
        app.optionsOpen = true;
        const int row = static_cast<int>(option);
        for (int attempt = 0; attempt < 3 && app.optionsPanel.IsOn(option) != on; ++attempt)
        {
            const sf::Vector2i origin = xtest::ClientOrigin(app.MainWindow.getSystemHandle());
            xtest::ClickAt(origin.x + 100, origin.y + 17 + 19 * row + 9);
            if (!fixture.PassUntilHandled(app.MainWindow))
                return false;
        }
        return app.optionsPanel.IsOn(option) == on;
    }

    void Click(sf::Vector2i at) { xtest::ClickAt(lockerOrigin.x + at.x, lockerOrigin.y + at.y); }
    void ClickSeparate(sf::Vector2i at) { xtest::ClickAt(separateOrigin.x + at.x, separateOrigin.y + at.y); }
    void Wheel(sf::Vector2i at, bool towardUser) { xtest::TurnWheel(lockerOrigin.x + at.x, lockerOrigin.y + at.y, towardUser); }

    // Moves the pointer there and passes until the program sees it there, within a pixel (it
    // maps the pointer through the window's view, whose sums may round down).
    bool PointAt(sf::Vector2i at)
    {
        xtest::MovePointer(lockerOrigin.x + at.x, lockerOrigin.y + at.y);
        return fixture.PassUntil([&] {
            const sf::Vector2i seen = app.lockerMouse;
            return std::abs(seen.x - at.x) <= 1 && std::abs(seen.y - at.y) <= 1;
        });
    }

    // Clicks until the condition holds once the program has handled the click (the first
    // click may only raise or focus the window).
    bool ClickUntil(sf::Vector2i at, const std::function<bool()>& condition)
    {
        for (int attempt = 0; attempt < 3; ++attempt)
        {
            Click(at);
            if (fixture.PassUntilHandled(app.LockerWindow) && condition())
                return true;
        }
        return false;
    }

    // The same in the separate locker window.
    bool ClickSeparateUntil(sf::Vector2i at, const std::function<bool()>& condition)
    {
        for (int attempt = 0; attempt < 3; ++attempt)
        {
            ClickSeparate(at);
            if (fixture.PassUntil(condition, 1500))
                return true;
        }
        return false;
    }

    // Keys go to the window that holds the keyboard focus.
    bool Focus() { return xtest::FocusWindow(app.LockerWindow.getSystemHandle()); }
    bool FocusSeparate() { return xtest::FocusWindow(app.SeparateLockerWindow.getSystemHandle()); }

    // Row centres of the two lists and the other controls, in the locker window.
    static sf::Vector2i CharacterRow(int row) { return {60, 18 + 22 * row + 11}; }
    static sf::Vector2i LockerRow(int row) { return {260, 18 + 22 * row + 11}; }
    static sf::Vector2i UpdateButton() { return {486, 30}; }
    static sf::Vector2i ClearButton() { return {555, 30}; }
    static sf::Vector2i NotesField() { return {580, 570}; }
    // In the separate locker window.
    static sf::Vector2i SeparateNotesField() { return {133, 570}; }
    static sf::Vector2i SearchField() { return {60, 608}; }

    // Chooses a character, then a locker, by clicks.
    bool Choose(int character, int locker)
    {
        return ClickUntil(CharacterRow(character), [&] { return Checked(app.characterList, character); })
            && ClickUntil(LockerRow(locker), [&] { return Checked(app.lockerList, locker); });
    }

    static std::string DatabaseFileBytes()
    {
        std::ifstream file("Data/Lockers.db", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }

    sf::Vector2i lockerOrigin;
    sf::Vector2i separateOrigin;

private:
    bool Settled(sf::RenderWindow& window, sf::Vector2i& origin)
    {
        const bool shown = fixture.PassUntil([&] {
            origin = xtest::ClientOrigin(window.getSystemHandle());
            return window.isOpen() && origin.x < 1900 && origin.y < 1000;
        });
        // Where the window manager finally put it.
        const bool settled = fixture.PassUntilSettled(window);
        origin = xtest::ClientOrigin(window.getSystemHandle());
        return shown && settled;
    }

    QuenlowFixture& fixture;
    Quenlow& app;
};
