// The windows made below full opacity as a window manager and a player meet them: the manager
// pings them and asks them to close, the player clicks them, or through them.
#include "LockerWindowDriver.hpp"
#include "SubWindowKinds.hpp"
#include "fakes/DisplaySync.hpp"
#include "fakes/KeyPress.hpp"
#include "fakes/QuenlowTest.hpp"
#include "fakes/WindowManagerMessages.hpp"
#include "platform/SeeThroughWindow.hpp"
#include "platform/Topmost.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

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

    // Back at full opacity the locker windows are made opaque again, and still take clicks.
    PickTransparency(app, 1.0f);
    ASSERT_TRUE(driver.ClickUntil(LockerWindowDriver::CharacterRow(1), [&] { return Checked(app.characterList, 1); }));
    EXPECT_TRUE(Checked(app.lockerList, 4));
    // The Clear button of the separate window (its place there).
    ASSERT_TRUE(driver.ClickSeparateUntil({100, 30}, [&] { return app.lockerDatabase[1].lockers[4].slots[0].code == EmptyItemCode; }));
}

// What a player meets of a window: whether the desktop shows through it, whether clicks pass
// through it (and through the frame a window manager put round it), the frame it asks for, its
// title and its size.
struct WindowLook
{
    bool alphaVisual = false;
    bool clickThrough = false;
    bool letsClicksThrough = false;
    std::optional<unsigned long> decorations;
    std::string title;
    sf::Vector2u size;

    bool operator==(const WindowLook&) const = default;
};

void PrintTo(const WindowLook& look, std::ostream* out)
{
    *out << (look.alphaVisual ? "alpha" : "no alpha") << ", " << (look.clickThrough ? "click-through" : "takes clicks")
         << ", " << (look.letsClicksThrough ? "frame lets clicks through" : "frame takes clicks") << ", decorations "
         << (look.decorations ? std::to_string(*look.decorations) : "none asked") << ", title \"" << look.title
         << "\", " << look.size.x << "x" << look.size.y;
}

WindowLook LookOf(const sf::Window& window)
{
    const std::uint64_t handle = window.getSystemHandle();
    return {platform::HasAlphaVisual(window), platform::IsClickThrough(window), xtest::LetsClicksThrough(handle),
        xtest::MotifDecorations(handle), xtest::WindowTitle(handle), window.getSize()};
}

// The windows that follow a transparency: every sub-window but the notice window, which is
// see-through always.
const SubWindowKind FollowingWindows[] = {
    subwindow::Companion(2),
    subwindow::Sack(),
    subwindow::Pouch(),
    subwindow::Belt(),
    subwindow::Locker(),
    subwindow::SeparateLocker(),
    subwindow::VisibleCrits(),
};

// A window open while the transparency changes ends up as one opened after the change: a locker
// window opened opaque is given an alpha channel (without one its cleared pixels show black), a
// sack opened opaque lets clicks through, and both keep their place.
TEST_F(SeeThroughWindows, AfterAnOpacityChangeEveryOpenWindowIsAsOneOpenedAtTheNewOpacity)
{
    Quenlow& app = App();
    const sf::Vector2i place(300, 200);
    for (const SubWindowKind& kind : FollowingWindows)
        for (const auto& [before, after] : {std::pair{1.0f, 0.5f}, {0.5f, 1.0f}})
        {
            SCOPED_TRACE(kind.instance + " from " + std::to_string(before) + " to " + std::to_string(after));
            sf::RenderWindow& window = kind.window(app);
            PickTransparency(app, after);
            kind.open(app, true);
            ASSERT_TRUE(fixture->PassUntilSettled(window));
            const WindowLook opened = LookOf(window);
            kind.open(app, false);
            fixture->Pass();

            PickTransparency(app, before);
            kind.open(app, true);
            window.setPosition(place);
            ASSERT_TRUE(fixture->PassUntil([&] { return window.getPosition() == place; }));
            ASSERT_TRUE(fixture->PassUntilSettled(window));
            ASSERT_NE(LookOf(window), opened);
            PickTransparency(app, after);
            EXPECT_TRUE(fixture->PassUntil([&] { return window.isOpen() && window.getPosition() == place; }))
                << window.getPosition().x << "," << window.getPosition().y;
            ASSERT_TRUE(fixture->PassUntilSettled(window));
            EXPECT_EQ(LookOf(window), opened);
            kind.open(app, false);
            fixture->Pass();
        }
}

// A note being typed in the locker window while the transparency changes, which makes the
// window anew, stays in its field, and typing goes on where it stopped.
TEST_F(SeeThroughWindows, ANoteBeingTypedOutlivesAnOpacityChange)
{
    Quenlow& app = App();
    testing::internal::CaptureStdout();
    app.AddCharacterToLockerDatabase("Alice");
    testing::internal::GetCapturedStdout();
    LockerWindowDriver driver(*fixture);
    ASSERT_TRUE(driver.Open());
    ASSERT_TRUE(driver.Choose(0, 3));
    ASSERT_TRUE(driver.ClickUntil(LockerWindowDriver::NotesField(), [&] { return app.lockerNotesInput.focused; }));
    std::string typed;
    for (const auto& [alpha, keys] : {std::pair{0.5f, "ab"}, {1.0f, "cd"}, {0.75f, "ef"}})
    {
        ASSERT_TRUE(driver.Focus());
        for (const char key : std::string(keys))
            xtest::PressKey(std::string(1, key));
        typed += keys;
        ASSERT_TRUE(fixture->PassUntil([&] { return app.lockerNotesInput.currentText == typed; }));
        PickTransparency(app, alpha);
        ASSERT_TRUE(app.LockerWindow.isOpen());
        EXPECT_EQ(platform::HasAlphaVisual(app.LockerWindow), alpha < 1.0f);
        EXPECT_TRUE(app.lockerNotesInput.focused);
        EXPECT_EQ(app.lockerNotesInput.currentText, typed);
        ASSERT_TRUE(fixture->PassUntilSettled(app.LockerWindow));
    }
    ASSERT_TRUE(driver.Focus());
    xtest::PressKey("Return");
    ASSERT_TRUE(fixture->PassUntil([&] { return !app.lockerNotesInput.focused; }));
    EXPECT_EQ(app.lockerDatabase[0].lockers[3].notes, "abcdef");
}

// Two game clients, so the main window shows two tabs, and the main window see-through at the
// desktop's top left.
class SeeThroughWindowsWithClients : public QuenlowWithFakesTest
{
protected:
    void StartWithTwoTabs()
    {
        Build();
        processes.AddProcess(501, "drakkar.exe", 0x400000);
        processes.AddProcess(502, "drakkar.exe", 0x400000);
        fixture->Pass(2);
        ASSERT_EQ(App().characterTabs.tabs.size(), 2u);
    }

    void PlaceMainWindowSeeThrough()
    {
        Quenlow& app = App();
        PickTransparency(app, 0.5f);
        app.MainWindow.setPosition({0, 0});
        ASSERT_TRUE(fixture->PassUntil([&] { return app.MainWindow.getPosition() == sf::Vector2i(0, 0); }));
        ASSERT_TRUE(fixture->PassUntilSettled(app.MainWindow));
    }

    // Clicks on the two tabs, which the windows lie over, and on the Exit button, reach the main
    // window below them.
    void ExpectClicksReachTheMainWindowThrough(const std::vector<sf::Window*>& over)
    {
        Quenlow& app = App();
        for (sf::Window* window : over)
        {
            ASSERT_TRUE(fixture->PassUntilSettled(*window));
            // A manager may put a window that does not take the focus below the focused one.
            platform::SetTopmost(*window, true);
            ASSERT_TRUE(fixture->PassUntil(
                [&] { return xtest::StackedAbove(window->getSystemHandle(), app.MainWindow.getSystemHandle()); }));
        }
        const sf::Vector2i main = xtest::ClientOrigin(app.MainWindow.getSystemHandle());
        const auto covered = [&](sf::Vector2i at) {
            for (const sf::Window* window : over)
                if (!sf::IntRect(xtest::ClientOrigin(window->getSystemHandle()), sf::Vector2i(window->getSize()))
                         .contains(at))
                    return false;
            return true;
        };
        const auto clickTab = [&](int tab) {
            const sf::Vector2i at(main.x + app.characterTabs.x + tab * app.characterTabs.tabWidth + 30,
                main.y + app.characterTabs.y + 10);
            EXPECT_TRUE(covered(at)) << "the windows lie over the tab";
            xtest::ClickAt(at.x, at.y);
            return fixture->PassUntil([&] { return app.SelectedCharacter() == tab; });
        };
        EXPECT_TRUE(clickTab(1));
        EXPECT_TRUE(clickTab(0));
        // The Exit button, at the top, where a frame's title bar would stand.
        xtest::ClickAt(main.x + app.exitButton.x + 10, main.y + app.exitButton.y + 8);
        EXPECT_TRUE(fixture->PassUntil([&] { return !app.running; }));
    }
};

// A click-through window opened over the main window lets the main window below take the click,
// under a window manager that frames windows too.
TEST_F(SeeThroughWindowsWithClients, AClickThroughTheVisibleCritsWindowReachesTheMainWindowBelow)
{
    StartWithTwoTabs();
    PlaceMainWindowSeeThrough();
    Quenlow& app = App();
    app.critsOpen = true;
    app.CreateVisibleCritsWindow(true);
    ASSERT_TRUE(platform::IsClickThrough(app.VisibleCritsWindow));
    ExpectClicksReachTheMainWindowThrough({&app.VisibleCritsWindow});
}

// The same for windows opened at full opacity, before the transparency was lowered.
TEST_F(SeeThroughWindowsWithClients, WindowsOpenedOpaqueLetClicksThroughOnceTheTransparencyIsLowered)
{
    StartWithTwoTabs();
    Quenlow& app = App();
    app.MainWindow.setPosition({0, 0});
    ASSERT_TRUE(fixture->PassUntil([&] { return app.MainWindow.getPosition() == sf::Vector2i(0, 0); }));
    app.critsOpen = true;
    app.CreateVisibleCritsWindow(true);
    app.CreateCompanionWindow(0);
    ASSERT_FALSE(platform::IsClickThrough(app.VisibleCritsWindow));
    ASSERT_FALSE(platform::IsClickThrough(app.CompanionWindow[0]));
    app.CompanionWindow[0].setPosition({0, 300});
    ASSERT_TRUE(fixture->PassUntil([&] { return app.CompanionWindow[0].getPosition() == sf::Vector2i(0, 300); }));
    ASSERT_TRUE(fixture->PassUntilSettled(app.VisibleCritsWindow));
    PlaceMainWindowSeeThrough();
    EXPECT_TRUE(fixture->PassUntil([&] { return app.CompanionWindow[0].getPosition() == sf::Vector2i(0, 300); }));
    ExpectClicksReachTheMainWindowThrough({&app.VisibleCritsWindow, &app.CompanionWindow[0]});
}

} // namespace
