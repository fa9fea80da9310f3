// The windows made below full opacity as a window manager and a player meet them: the manager
// pings them and asks them to close, the player clicks them, or through them.
#include "LockerWindowDriver.hpp"
#include "SubWindowKinds.hpp"
#include "fakes/DisplaySync.hpp"
#include "fakes/QuenlowTest.hpp"
#include "fakes/WindowManagerMessages.hpp"
#include "platform/SeeThroughWindow.hpp"
#include "platform/Topmost.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

// The transparency picked on the options page, with what the main window's handler does then.
void PickTransparency(Quenlow& app, float alpha)
{
    app.previousWindowAlpha = app.windowAlpha;
    app.previousCompanionAlpha = app.companionAlpha;
    app.windowAlpha = alpha;
    app.companionAlpha = alpha;
    if (app.windowAlpha != app.previousWindowAlpha)
        app.RestyleForWindowAlpha();
    if (app.companionAlpha != app.previousCompanionAlpha)
        app.RestyleOpenCompanionWindows();
}

struct SubWindowCase
{
    SubWindowKind kind;
    bool alwaysSeeThrough = false;
};

const SubWindowCase SubWindowCases[] = {
    {subwindow::Companion(2)},
    {subwindow::Sack()},
    {subwindow::Pouch()},
    {subwindow::Belt()},
    {subwindow::Locker()},
    {subwindow::SeparateLocker()},
    {subwindow::VisibleCrits()},
    {subwindow::Notice(), true},
};

class SeeThroughWindows : public QuenlowTest
{
protected:
    void Start() override
    {
        QuenlowTest::Start();
        fixture->Pass();
    }
};

// The ping waits on the program's own connection once the server has caught up: the next pass
// answers it, however busy the program's steps are.
TEST_F(SeeThroughWindows, EveryKindAnswersAPingInTheNextPass)
{
    Quenlow& app = App();
    PickTransparency(app, 0.5f);
    for (const SubWindowCase& c : SubWindowCases)
        c.kind.open(app, true);
    fixture->Pass();

    xtest::PingProbe probe;
    long timestamp = 2000;
    const auto answers = [&](sf::RenderWindow& window) {
        const std::uint64_t handle = window.getSystemHandle();
        probe.Ping(handle, ++timestamp);
        xtest::ServerCaughtUp();
        fixture->Pass();
        return probe.Answered(handle, timestamp);
    };
    ASSERT_TRUE(platform::HasAlphaVisual(app.MainWindow));
    EXPECT_TRUE(answers(app.MainWindow)) << "main";
    for (const SubWindowCase& c : SubWindowCases)
    {
        SCOPED_TRACE(c.kind.instance);
        sf::RenderWindow& window = c.kind.window(app);
        ASSERT_TRUE(platform::HasAlphaVisual(window));
        EXPECT_TRUE(answers(window));
    }
}

// The notice window, see-through always, does what a close request does to any sub-window made
// by SFML: nothing.
TEST_F(SeeThroughWindows, ACloseRequestToASubWindowDoesWhatItDoesAtFullOpacity)
{
    Quenlow& app = App();
    for (const SubWindowCase& c : SubWindowCases)
    {
        SCOPED_TRACE(c.kind.instance);
        bool staysOpen[2] = {true, true}; // by opacity; the notice window's opaque one is the rule
        for (const bool seeThrough : {false, true})
        {
            if (c.alwaysSeeThrough && !seeThrough)
                continue;
            PickTransparency(app, seeThrough ? 0.5f : 1.0f);
            c.kind.open(app, true);
            sf::RenderWindow& window = c.kind.window(app);
            ASSERT_EQ(platform::HasAlphaVisual(window), seeThrough || c.alwaysSeeThrough);
            const sf::WindowHandle handle = window.getSystemHandle();
            xtest::RequestClose(handle);
            // Handled in the pass that handles the marker, which comes to the main window after it.
            ASSERT_TRUE(fixture->PassUntilHandled(app.MainWindow));
            staysOpen[seeThrough] = window.isOpen() && window.getSystemHandle() == handle;
            c.kind.open(app, false);
            fixture->Pass();
        }
        EXPECT_EQ(staysOpen[true], staysOpen[false]);
    }
    EXPECT_TRUE(app.running);
}

TEST_F(SeeThroughWindows, ACloseRequestToTheSeeThroughMainWindowEndsTheRunWithTheLockersSaved)
{
    Quenlow& app = App();
    testing::internal::CaptureStdout();
    app.AddCharacterToLockerDatabase("Alice");
    testing::internal::GetCapturedStdout();
    std::filesystem::remove("Data/Lockers.db");
    PickTransparency(app, 0.75f);
    ASSERT_TRUE(platform::HasAlphaVisual(app.MainWindow));
    ASSERT_TRUE(fixture->PassUntilSettled(app.MainWindow));

    xtest::RequestClose(app.MainWindow.getSystemHandle());
    EXPECT_TRUE(fixture->PassUntil([&] { return !app.running; }));
    EXPECT_FALSE(app.MainWindow.isOpen());
    EXPECT_NE(LockerWindowDriver::DatabaseFileBytes().find("Alice"), std::string::npos);
}

// The locker windows exist to be clicked: see-through below full opacity, never click-through,
// and still clickable once the transparency is back at full opacity.
TEST_F(SeeThroughWindows, TheLockerWindowsTakeClicksBelowFullOpacityAndAfter)
{
    Quenlow& app = App();
    testing::internal::CaptureStdout();
    app.AddCharacterToLockerDatabase("Alice");
    app.AddCharacterToLockerDatabase("Bob");
    testing::internal::GetCapturedStdout();
    for (ItemSlot& slot : app.lockerDatabase[1].lockers[4].slots)
        slot.code = 90;
    LockerWindowDriver driver(*fixture);
    PickTransparency(app, 0.5f);
    ASSERT_TRUE(driver.Open());
    EXPECT_TRUE(platform::HasAlphaVisual(app.LockerWindow));
    EXPECT_FALSE(platform::IsClickThrough(app.LockerWindow));
    ASSERT_TRUE(driver.ClickUntil(LockerWindowDriver::CharacterRow(0), [&] { return Checked(app.characterList, 0); }));
    ASSERT_TRUE(driver.ClickUntil(LockerWindowDriver::LockerRow(4), [&] { return Checked(app.lockerList, 4); }));

    app.optionsPanel.SetOption(OptionIndex::UseSeparateLockerWindow, true);
    ASSERT_TRUE(driver.OpenSeparate());
    EXPECT_TRUE(platform::HasAlphaVisual(app.SeparateLockerWindow));
    EXPECT_FALSE(platform::IsClickThrough(app.SeparateLockerWindow));
    ASSERT_TRUE(driver.ClickSeparateUntil(LockerWindowDriver::SeparateNotesField(),
        [&] { return app.separateNotesInput.focused; }));

    // Back at full opacity the locker windows keep the look they were made with, and their clicks.
    PickTransparency(app, 1.0f);
    ASSERT_TRUE(driver.ClickUntil(LockerWindowDriver::CharacterRow(1), [&] { return Checked(app.characterList, 1); }));
    EXPECT_TRUE(Checked(app.lockerList, 4));
    // The Clear button of the separate window (its place there).
    ASSERT_TRUE(driver.ClickSeparateUntil({100, 30}, [&] { return app.lockerDatabase[1].lockers[4].slots[0].code == EmptyItemCode; }));
}

class SeeThroughWindowsWithClients : public QuenlowWithFakesTest
{
};

// A click-through window opened over the main window lets the main window below take the click,
// under a window manager that frames windows too.
TEST_F(SeeThroughWindowsWithClients, AClickThroughTheVisibleCritsWindowReachesTheMainWindowBelow)
{
    Build();
    processes.AddProcess(501, "drakkar.exe", 0x400000);
    processes.AddProcess(502, "drakkar.exe", 0x400000);
    fixture->Pass(2);
    Quenlow& app = App();
    ASSERT_EQ(app.characterTabs.tabs.size(), 2u);
    PickTransparency(app, 0.5f);
    app.MainWindow.setPosition({0, 0});
    ASSERT_TRUE(fixture->PassUntil([&] { return app.MainWindow.getPosition() == sf::Vector2i(0, 0); }));
    ASSERT_TRUE(fixture->PassUntilSettled(app.MainWindow));
    app.critsOpen = true;
    app.CreateVisibleCritsWindow(true);
    ASSERT_TRUE(platform::IsClickThrough(app.VisibleCritsWindow));
    ASSERT_TRUE(fixture->PassUntilSettled(app.VisibleCritsWindow));
    // A manager may put a window that does not take the focus below the focused one.
    const std::uint64_t crits = app.VisibleCritsWindow.getSystemHandle();
    platform::SetTopmost(app.VisibleCritsWindow, true);
    ASSERT_TRUE(fixture->PassUntil([&] { return xtest::StackedAbove(crits, app.MainWindow.getSystemHandle()); }));
    const sf::Vector2i main = xtest::ClientOrigin(app.MainWindow.getSystemHandle());
    const sf::IntRect critsArea(xtest::ClientOrigin(app.VisibleCritsWindow.getSystemHandle()),
        sf::Vector2i(app.VisibleCritsWindow.getSize()));

    const auto clickTab = [&](int tab) {
        const sf::Vector2i at(main.x + app.characterTabs.x + tab * app.characterTabs.tabWidth + 30,
            main.y + app.characterTabs.y + 10);
        EXPECT_TRUE(critsArea.contains(at)) << "the crits window lies over the tab";
        xtest::ClickAt(at.x, at.y);
        return fixture->PassUntil([&] { return app.SelectedCharacter() == tab; });
    };
    EXPECT_TRUE(clickTab(1));
    EXPECT_TRUE(clickTab(0));
    // The Exit button, at the top, where a frame's title bar would stand.
    xtest::ClickAt(main.x + app.exitButton.x + 10, main.y + app.exitButton.y + 8);
    EXPECT_TRUE(fixture->PassUntil([&] { return !app.running; }));
}

} // namespace
