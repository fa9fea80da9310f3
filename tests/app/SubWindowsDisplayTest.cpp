#include "SubWindowKinds.hpp"
#include "app/ConfigRecord.hpp"
#include "app/WindowPlacement.hpp"
#include "fakes/DisplaySync.hpp"
#include "fakes/ProgramRun.hpp"
#include "fakes/QuenlowTest.hpp"
#include "fakes/ScreenMonitors.hpp"
#include "platform/AtomicFile.hpp"
#include "platform/Monitors.hpp"
#include "platform/SeeThroughWindow.hpp"
#include "platform/WindowIdentity.hpp"
#include "platform/WindowState.hpp"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

using xtest::UnequalMonitors;

// A click at a point of the main window's drawing area, where the program sees it: it reads the
// pointer once a pass, before that pass's events, so the pointer gets there a pass before the
// button goes down.
void ClickInMainWindow(QuenlowFixture& fixture, sf::Vector2i at)
{
    const sf::Vector2i origin = xtest::ClientOrigin(fixture.App().MainWindow.getSystemHandle());
    xtest::MovePointer(origin.x + at.x, origin.y + at.y);
    xtest::ServerCaughtUp();
    fixture.Pass();
    xtest::ClickAt(origin.x + at.x, origin.y + at.y);
}

class SubWindows : public QuenlowTest
{
protected:
    void Start() override
    {
        QuenlowTest::Start();
        fixture->Pass();
        App().MainWindow.setPosition({100, 50});
        ASSERT_TRUE(fixture->PassUntil([&] { return App().MainWindow.getPosition() == sf::Vector2i(100, 50); }));
    }

    // Waits for the window to reach its place and size.
    bool Reaches(const sf::Window& window, sf::Vector2i position, sf::Vector2u size)
    {
        return fixture->PassUntil([&] { return window.getPosition() == position && window.getSize() == size; });
    }

    void SetScales(const std::string& percent)
    {
        for (TextInput* input : {&App().optionsPanel.sackScaleInput, &App().optionsPanel.pouchScaleInput,
                 &App().optionsPanel.beltScaleInput})
            input->SetText(percent);
    }
};

struct ScaledCase
{
    SubWindowKind kind;
    sf::Vector2u base;
};

const ScaledCase ScaledCases[] = {
    {subwindow::Sack(), {396, 330}},
    {subwindow::Pouch(), {330, 66}},
    {subwindow::Belt(), {330, 66}},
    // It remembers where it was when it closed, which for a window too big for the screen is
    // where the window manager moved it: opened afresh beside the main window each time.
    {subwindow::LockerAfresh(), {715, 620}},
    // Scaled by the sack scale too; opened afresh beside the main window each time.
    {subwindow::SeparateLockerAfresh(), {266, 620}},
};

TEST_F(SubWindows, ScaledWindowsOpenBesideTheMainWindowAtEachScale)
{
    // Scales beyond 25 % .. 400 % are held at those bounds.
    for (const auto& [percent, factor] :
        {std::pair{"100", 1.0f}, {"50", 0.5f}, {"150", 1.5f}, {"9999", 4.0f}, {"1", 0.25f}})
    {
        SetScales(percent);
        for (const ScaledCase& c : ScaledCases)
        {
            SCOPED_TRACE(c.kind.instance + " at " + percent);
            c.kind.open(App(), true);
            sf::RenderWindow& window = c.kind.window(App());
            ASSERT_TRUE(window.isOpen());
            const sf::Vector2u size(static_cast<unsigned>(static_cast<float>(c.base.x) * factor),
                static_cast<unsigned>(static_cast<float>(c.base.y) * factor));
            // A window manager moves a window that no longer fits the screen; its size still holds.
            const bool fits = factor <= 1.5f;
            EXPECT_TRUE(fits ? Reaches(window, {100 + 502 + 14, 50}, size)
                             : fixture->PassUntil([&] { return window.getSize() == size; }))
                << window.getPosition().x << "," << window.getPosition().y << " " << window.getSize().x << "x"
                << window.getSize().y;
            EXPECT_EQ(platform::WindowInstanceName(window), c.kind.instance);
            EXPECT_EQ(platform::WindowProcessId(window), static_cast<std::uint32_t>(getpid()));
            EXPECT_FALSE(platform::HasAlphaVisual(window));
            c.kind.open(App(), false);
            EXPECT_FALSE(window.isOpen());
        }
    }
}

TEST_F(SubWindows, SeeThroughSubWindowHasAnAlphaVisualAndLetsClicksThrough)
{
    App().windowAlpha = 0.5f;
    App().sackOpen = true;
    App().CreateSackWindow(true);
    ASSERT_TRUE(App().SackWindow.isOpen());
    EXPECT_TRUE(platform::HasAlphaVisual(App().SackWindow));
    EXPECT_TRUE(platform::IsClickThrough(App().SackWindow));
    EXPECT_TRUE(Reaches(App().SackWindow, {616, 50}, {396, 330}));
    EXPECT_EQ(platform::WindowInstanceName(App().SackWindow), "quenlow-sack");
    fixture->Pass();
    App().sackOpen = false;
    App().CreateSackWindow(false);
    EXPECT_FALSE(App().SackWindow.isOpen());
}

struct SeeThroughCase
{
    SubWindowKind kind;
    sf::Vector2i place; // with the main window at (100, 50)
    sf::Vector2u size;
    bool clickThrough = true; // below full opacity: the locker windows are there to be clicked
};

const SeeThroughCase SeeThroughCases[] = {
    {subwindow::Pouch(), {616, 50}, {330, 66}},
    {subwindow::Belt(), {616, 50}, {330, 66}},
    {subwindow::Locker(), {616, 50}, {715, 620}, false},
    {subwindow::SeparateLocker(), {616, 50}, {266, 620}, false},
    {subwindow::VisibleCrits(), {100, 50}, {400, 450}},
    {subwindow::Companion(5), {616, 50}, {200, 544}},
};

TEST_F(SubWindows, EveryWindowOpenedBelowFullOpacityIsSeeThroughAndOnlyThoseNeedingNoClicksLetThemThrough)
{
    // The companion windows follow their own transparency, the others the window transparency.
    for (const bool seeThrough : {true, false})
    {
        App().windowAlpha = seeThrough ? 0.5f : 1.0f;
        App().companionAlpha = seeThrough ? 0.25f : 1.0f;
        for (const SeeThroughCase& c : SeeThroughCases)
        {
            SCOPED_TRACE(c.kind.instance + (seeThrough ? " see-through" : " opaque"));
            c.kind.open(App(), true);
            sf::RenderWindow& window = c.kind.window(App());
            ASSERT_TRUE(window.isOpen());
            EXPECT_EQ(platform::HasAlphaVisual(window), seeThrough);
            EXPECT_EQ(platform::IsClickThrough(window), seeThrough && c.clickThrough);
            EXPECT_EQ(platform::WindowInstanceName(window), c.kind.instance);
            EXPECT_EQ(platform::WindowProcessId(window), static_cast<std::uint32_t>(getpid()));
            EXPECT_TRUE(Reaches(window, c.place, c.size))
                << window.getPosition().x << "," << window.getPosition().y << " " << window.getSize().x << "x"
                << window.getSize().y;
            c.kind.open(App(), false);
            EXPECT_FALSE(window.isOpen());
            fixture->Pass();
        }
    }
}

TEST_F(SubWindows, NoticeWindowIsSeeThroughButTakesClicks)
{
    App().noticeOpen = true;
    App().CreateNoticeWindow(true);
    ASSERT_TRUE(App().NoticeWindow.isOpen());
    EXPECT_TRUE(platform::HasAlphaVisual(App().NoticeWindow));
    EXPECT_FALSE(platform::IsClickThrough(App().NoticeWindow));
    const sf::Vector2i corner(App().desktopRight - 300, App().desktopBottom - 410);
    EXPECT_EQ(App().noticeWindowPosition, corner);
    EXPECT_TRUE(Reaches(App().NoticeWindow, corner, {300, 370}));
    EXPECT_EQ(xtest::WindowTitle(App().NoticeWindow.getSystemHandle()), "Notice Window");
    EXPECT_EQ(platform::WindowInstanceName(App().NoticeWindow), "quenlow-notice");
    EXPECT_EQ(platform::WindowProcessId(App().NoticeWindow), static_cast<std::uint32_t>(getpid()));
    fixture->Pass();
}

TEST_F(SubWindows, CompanionAndVisibleCritsWindowsOpenAtTheirPlaces)
{
    App().CreateCompanionWindow(3);
    EXPECT_TRUE(App().companionOpen[3]);
    sf::RenderWindow& companion = App().CompanionWindow[3];
    ASSERT_TRUE(companion.isOpen());
    EXPECT_TRUE(Reaches(companion, {616, 50}, {200, 544}));
    EXPECT_EQ(platform::WindowInstanceName(companion), "quenlow-companion-3");
    App().CreateCompanionWindow(8); // there are eight: nothing happens
    App().CreateCompanionWindow(-1);
    EXPECT_EQ(std::count(App().companionOpen.begin(), App().companionOpen.end(), true), 1);

    App().critsOpen = true;
    App().CreateVisibleCritsWindow(true);
    ASSERT_TRUE(App().VisibleCritsWindow.isOpen());
    EXPECT_TRUE(Reaches(App().VisibleCritsWindow, {100, 50}, {400, 450}));
    EXPECT_EQ(xtest::WindowTitle(App().VisibleCritsWindow.getSystemHandle()), " - Visible Crits");
    EXPECT_EQ(platform::WindowInstanceName(App().VisibleCritsWindow), "quenlow-crits");

    // With a selected character its display name leads the title, as the game's bytes.
    App().memoryReader.clients.emplace_back();
    App().memoryReader.clients.back().character.displayName = "Bj\xF8rn";
    App().characterTabs.selectedIndex = 0;
    App().CreateVisibleCritsWindow(true);
    EXPECT_EQ(xtest::WindowTitle(App().VisibleCritsWindow.getSystemHandle()), "Bj\xF8rn - Visible Crits");
    App().CreateVisibleCritsWindow(false);
    EXPECT_FALSE(App().VisibleCritsWindow.isOpen());
    App().characterTabs.selectedIndex = -1;
    App().memoryReader.clients.clear();
}

// Every window that opens beside the main window; the lockers do when they remember no place.
const SubWindowKind BesideMainCases[] = {
    subwindow::Companion(2),
    subwindow::Sack(),
    subwindow::Pouch(),
    subwindow::Belt(),
    subwindow::LockerAfresh(),
    subwindow::SeparateLockerAfresh(),
};

// Beside the main window a window keeps its place where it fits on its monitor; else it opens on
// the main window's left where it fits there; elsewhere it is moved the least that brings it whole
// onto its monitor, from the side where it stays off the main window. So no part of it, and none
// of the gains rising from a companion window's bottom, starts off the screen, and none covers
// the main window's icons, whose clicks it would take.
TEST_F(SubWindows, WindowsBesideTheMainWindowOpenWholeOnTheirMonitor)
{
    struct Layout
    {
        const char* what;
        std::vector<sf::IntRect> monitors;
        sf::Vector2i main;
        // Where the windows of BesideMainCases open, in their order.
        std::array<sf::Vector2i, 6> places;
    };
    const std::vector<sf::IntRect> one = {{0, 0, 1920, 1080}};
    const Layout layouts[] = {
        {"main window low on the screen", one, {100, 600},
            {{{616, 536}, {616, 600}, {616, 600}, {616, 600}, {616, 460}, {616, 460}}}},
        {"main window near the screen's right edge", one, {1400, 300},
            {{{1186, 300}, {990, 300}, {1056, 300}, {1056, 300}, {671, 300}, {1120, 300}}}},
        {"beside the main window the corner that no monitor shows", UnequalMonitors, {770, 600},
            {{{556, 536}, {360, 600}, {426, 600}, {426, 600}, {41, 460}, {490, 460}}}},
        {"main window on the smaller monitor", UnequalMonitors, {1300, 10},
            {{{1080, 10}, {884, 10}, {950, 10}, {950, 10}, {565, 10}, {1014, 10}}}},
    };
    for (const Layout& layout : layouts)
    {
        SCOPED_TRACE(layout.what);
        xtest::ScreenMonitors monitors(layout.monitors);
        ASSERT_TRUE(monitors.IsSet());
        ASSERT_EQ(platform::Monitors(), layout.monitors);
        App().MainWindow.setPosition(layout.main);
        ASSERT_TRUE(fixture->PassUntil([&] { return App().MainWindow.getPosition() == layout.main; }));
        for (std::size_t i = 0; i < std::size(BesideMainCases); ++i)
        {
            const SubWindowKind& c = BesideMainCases[i];
            SCOPED_TRACE(c.instance);
            c.open(App(), true);
            sf::RenderWindow& window = c.window(App());
            ASSERT_TRUE(window.isOpen());
            const sf::Vector2u size = window.getSize();
            EXPECT_TRUE(Reaches(window, layout.places[i], size))
                << window.getPosition().x << "," << window.getPosition().y << " " << size.x << "x" << size.y;
            c.open(App(), false);
            fixture->Pass();
        }
    }
}

// The player's case: the main window stands near the screen's right edge. The sack window, opened
// by its icon, opens left of the main window, and the pouch icon beside the sack icon still takes
// the next click.
TEST_F(SubWindows, ASackOpenedByItsIconLeavesTheOtherIconsClickable)
{
    xtest::ScreenMonitors monitors({{0, 0, 1920, 1080}});
    ASSERT_TRUE(monitors.IsSet());
    Quenlow& app = App();
    app.MainWindow.setPosition({1400, 300});
    ASSERT_TRUE(fixture->PassUntil([&] { return app.MainWindow.getPosition() == sf::Vector2i(1400, 300); }));
    ASSERT_TRUE(fixture->PassUntilSettled(app.MainWindow));
    const auto clickIcon = [&](const sf::Sprite& icon) {
        const sf::FloatRect bounds = icon.getGlobalBounds();
        ClickInMainWindow(*fixture,
            {static_cast<int>(bounds.left + bounds.width / 2), static_cast<int>(bounds.top + bounds.height / 2)});
    };

    clickIcon(app.sackToggle);
    ASSERT_TRUE(fixture->PassUntil([&] { return app.sackOpen && app.SackWindow.isOpen(); }));
    EXPECT_TRUE(Reaches(app.SackWindow, {990, 300}, {396, 330}))
        << app.SackWindow.getPosition().x << "," << app.SackWindow.getPosition().y;
    ASSERT_TRUE(fixture->PassUntilSettled(app.SackWindow));

    clickIcon(app.pouchToggle);
    EXPECT_TRUE(fixture->PassUntil([&] { return app.pouchOpen; })) << "the click reached the main window";
    EXPECT_TRUE(app.sackOpen);
}

// The player's case on a 1366 x 768 screen: the locker window fits on neither side of the main
// window and covers some of its icons from either. It opens from the side where it covers fewer
// of them, so the locker toggle that opened it takes the next click, which closes it.
TEST_F(SubWindows, ALockerWindowThatFitsOnNeitherSideLeavesItsToggleClickable)
{
    xtest::ScreenMonitors monitors({{0, 0, 1366, 768}});
    ASSERT_TRUE(monitors.IsSet());
    Quenlow& app = App();
    const auto clickLockerToggle = [&] {
        const sf::FloatRect bounds = app.lockerToggle.getGlobalBounds();
        ClickInMainWindow(*fixture,
            {static_cast<int>(bounds.left + bounds.width / 2), static_cast<int>(bounds.top + bounds.height / 2)});
    };
    for (const sf::Vector2i main : {sf::Vector2i(360, 100), sf::Vector2i(300, 50)})
    {
        SCOPED_TRACE(std::to_string(main.x) + ", " + std::to_string(main.y));
        app.MainWindow.setPosition(main);
        ASSERT_TRUE(fixture->PassUntil([&] { return app.MainWindow.getPosition() == main; }));
        ASSERT_TRUE(fixture->PassUntilSettled(app.MainWindow));

        clickLockerToggle();
        ASSERT_TRUE(fixture->PassUntil([&] { return app.lockerOpen && app.LockerWindow.isOpen(); }));
        EXPECT_TRUE(Reaches(app.LockerWindow, {0, main.y}, {715, 620}))
            << app.LockerWindow.getPosition().x << "," << app.LockerWindow.getPosition().y;
        ASSERT_TRUE(fixture->PassUntilSettled(app.LockerWindow));

        clickLockerToggle();
        ASSERT_TRUE(fixture->PassUntil([&] { return !app.lockerOpen && !app.LockerWindow.isOpen(); }))
            << "the click landed on the locker window";
        // Opened afresh beside the main window the next time.
        app.lockerWindowPosition = {};
    }
}

// The visible-crits window opens over the main window and the notice window near the screen's
// bottom-right corner; they too open whole on a monitor.
TEST_F(SubWindows, CritsAndNoticeWindowsOpenWholeOnTheirMonitor)
{
    xtest::ScreenMonitors monitors(UnequalMonitors);
    ASSERT_TRUE(monitors.IsSet());
    App().RecreateMainWindow(300, 200, 900, 850);
    ASSERT_TRUE(fixture->PassUntil([&] { return App().MainWindow.getPosition() == sf::Vector2i(900, 850); }));
    App().critsOpen = true;
    App().CreateVisibleCritsWindow(true);
    ASSERT_TRUE(App().VisibleCritsWindow.isOpen());
    EXPECT_TRUE(Reaches(App().VisibleCritsWindow, {880, 630}, {400, 450}));

    // The corner of a 1920 x 1080 screen lies where neither monitor shows; the smaller monitor is
    // the nearer.
    App().desktopRight = 1920;
    App().desktopBottom = 1080;
    App().noticeOpen = true;
    App().CreateNoticeWindow(true);
    ASSERT_TRUE(App().NoticeWindow.isOpen());
    EXPECT_EQ(App().noticeWindowPosition, sf::Vector2i(1620, 110));
    EXPECT_TRUE(Reaches(App().NoticeWindow, {1620, 110}, {300, 370}));
}

TEST_F(SubWindows, SeparateLockerWindowFollowsItsOptionMemoryAndTheCommandLine)
{
    sf::RenderWindow& window = App().SeparateLockerWindow;
    App().lockerOpen = true;
    App().CreateSeparateLockerWindow(true);
    EXPECT_FALSE(window.isOpen()) << "only with the option on";

    App().optionsPanel.SetOption(OptionIndex::UseSeparateLockerWindow, true);
    App().CreateSeparateLockerWindow(true);
    ASSERT_TRUE(window.isOpen());
    EXPECT_TRUE(Reaches(window, {616, 50}, {266, 620}));
    window.setPosition({300, 200});
    ASSERT_TRUE(fixture->PassUntil([&] { return window.getPosition() == sf::Vector2i(300, 200); }));
    App().CreateSeparateLockerWindow(false);
    EXPECT_FALSE(window.isOpen());
    EXPECT_EQ(App().separateLockerPosition, sf::Vector2i(300, 200));
    // Closing it again, while it is closed, keeps what it remembered.
    App().CreateSeparateLockerWindow(false);
    EXPECT_EQ(App().separateLockerPosition, sf::Vector2i(300, 200));

    App().CreateSeparateLockerWindow(true);
    EXPECT_TRUE(Reaches(window, {300, 200}, {266, 620}));

    // The command line's locker position wins over the remembered one.
    App().lockerPositionOverride = {true, 40, 60};
    App().CreateSeparateLockerWindow(true);
    EXPECT_TRUE(Reaches(window, {40, 60}, {266, 620}));
    App().lockerPositionOverride = {};
    App().CreateSeparateLockerWindow(false);
}

TEST_F(SubWindows, LockerPositionSurvivesCloseReopenAndRestart)
{
    sf::RenderWindow& window = App().LockerWindow;
    App().lockerOpen = true;
    App().CreateLockerWindow(true);
    ASSERT_TRUE(Reaches(window, {616, 50}, {715, 620}));
    window.setPosition({220, 130});
    ASSERT_TRUE(fixture->PassUntil([&] { return window.getPosition() == sf::Vector2i(220, 130); }));
    App().lockerOpen = false;
    App().CreateLockerWindow(false);
    EXPECT_EQ(App().lockerWindowPosition, sf::Vector2i(220, 130));
    App().CreateLockerWindow(false);
    EXPECT_EQ(App().lockerWindowPosition, sf::Vector2i(220, 130));
    App().lockerOpen = true;
    App().CreateLockerWindow(true);
    EXPECT_TRUE(Reaches(window, {220, 130}, {715, 620}));
    App().SaveConfig();

    // The next run, in the same folder, reads it back and opens the window there.
    Quenlow next("Quenlow", 502, 452, App().desktopRight, App().desktopBottom, {});
    next.LoadConfig();
    EXPECT_EQ(next.lockerWindowPosition, sf::Vector2i(220, 130));
    next.lockerOpen = true;
    next.CreateLockerWindow(true);
    EXPECT_TRUE(fixture->PassUntil([&] { return next.LockerWindow.getPosition() == sf::Vector2i(220, 130); }));
}

TEST_F(SubWindows, RestylingFollowsTheTransparency)
{
    Quenlow& app = App();
    app.sackOpen = true;
    app.CreateSackWindow(true);
    app.CreateCompanionWindow(0);
    ASSERT_TRUE(Reaches(app.SackWindow, {616, 50}, {396, 330}));
    app.SackWindow.setPosition({400, 300});
    ASSERT_TRUE(fixture->PassUntil([&] { return app.SackWindow.getPosition() == sf::Vector2i(400, 300); }));

    const auto restyle = [&](float alpha) {
        app.previousWindowAlpha = app.windowAlpha;
        app.windowAlpha = alpha;
        app.RestyleForWindowAlpha();
        fixture->Pass();
    };

    restyle(0.75f);
    EXPECT_TRUE(platform::HasAlphaVisual(app.MainWindow));
    EXPECT_TRUE(platform::HasAlphaVisual(app.SackWindow));
    EXPECT_TRUE(platform::IsClickThrough(app.SackWindow)) << "as a sack opened see-through";
    EXPECT_TRUE(app.exitButtonActive);
    EXPECT_EQ(app.hitPointBar.y, 28);
    EXPECT_EQ(app.sackToggle.getPosition(), sf::Vector2f(502 - 96, 102));
    EXPECT_TRUE(Reaches(app.SackWindow, {400, 300}, {396, 330}));
    EXPECT_FALSE(app.PouchWindow.isOpen()) << "a closed window stays closed";

    const auto mainHandle = app.MainWindow.getSystemHandle();
    const auto sackHandle = app.SackWindow.getSystemHandle();
    app.optionsPanel.sackScaleInput.SetText("50");
    restyle(0.5f);
    EXPECT_EQ(app.MainWindow.getSystemHandle(), mainHandle) << "one see-through level to another re-makes nothing";
    EXPECT_EQ(app.SackWindow.getSystemHandle(), sackHandle);
    EXPECT_TRUE(fixture->PassUntil([&] { return app.SackWindow.getSize() == sf::Vector2u(198, 165); }));

    app.optionsPanel.sackScaleInput.SetText("100");
    restyle(1.0f);
    EXPECT_FALSE(platform::HasAlphaVisual(app.MainWindow));
    EXPECT_FALSE(platform::HasAlphaVisual(app.SackWindow));
    EXPECT_FALSE(app.exitButtonActive);
    EXPECT_EQ(app.hitPointBar.y, 2);
    EXPECT_FALSE(platform::IsClickThrough(app.SackWindow));
    EXPECT_EQ(xtest::WindowTitle(app.SackWindow.getSystemHandle()), "") << "as a sack opened opaque";

    // Companion windows follow their own transparency; a see-through one lets clicks through.
    app.previousCompanionAlpha = 1.0f;
    app.companionAlpha = 0.5f;
    app.RestyleCompanionWindow(app.CompanionWindow[0]);
    EXPECT_TRUE(platform::HasAlphaVisual(app.CompanionWindow[0]));
    EXPECT_TRUE(platform::IsClickThrough(app.CompanionWindow[0]));
    EXPECT_TRUE(Reaches(app.CompanionWindow[0], {616, 50}, {200, 544}));
    app.previousCompanionAlpha = 0.5f;
    app.companionAlpha = 1.0f;
    app.RestyleCompanionWindow(app.CompanionWindow[0]);
    EXPECT_FALSE(platform::HasAlphaVisual(app.CompanionWindow[0]));
    fixture->Pass();
}

TEST_F(SubWindows, OnTopFollowsTheToggleButTheNoticeWindowStaysOnTop)
{
    Quenlow& app = App();
    app.sackOpen = true;
    app.CreateSackWindow(true);
    app.pouchOpen = true;
    app.CreatePouchWindow(true);
    app.beltOpen = true;
    app.CreateBeltWindow(true);
    app.critsOpen = true;
    app.CreateVisibleCritsWindow(true);
    app.lockerOpen = true;
    app.CreateLockerWindow(true);
    app.CreateCompanionWindow(1);
    app.noticeOpen = true;
    app.CreateNoticeWindow(true);
    const std::vector<const sf::Window*> followers = {&app.MainWindow, &app.SackWindow, &app.PouchWindow,
        &app.BeltWindow, &app.VisibleCritsWindow, &app.LockerWindow, &app.CompanionWindow[1]};
    const auto above = [&](bool expected) {
        return fixture->PassUntil([&] {
            for (const sf::Window* window : followers)
                if (platform::IsKeptAbove(*window) != expected)
                    return false;
            return platform::IsKeptAbove(app.NoticeWindow);
        });
    };
    EXPECT_TRUE(above(false));
    app.onTopToggle.on = true;
    app.ApplyOnTop();
    EXPECT_TRUE(above(true));
    app.onTopToggle.on = false;
    app.ApplyOnTop();
    EXPECT_TRUE(above(false));

    // With the separate locker window in use, it takes the locker's turn.
    app.optionsPanel.SetOption(OptionIndex::UseSeparateLockerWindow, true);
    app.CreateSeparateLockerWindow(true);
    app.onTopToggle.on = true;
    app.ApplyOnTop();
    EXPECT_TRUE(fixture->PassUntil([&] {
        return platform::IsKeptAbove(app.SeparateLockerWindow) && platform::IsKeptAbove(app.MainWindow);
    }));
    ASSERT_TRUE(xtest::WindowManagerCaughtUp());
    EXPECT_FALSE(platform::IsKeptAbove(app.LockerWindow));
}

using Bytes = std::vector<std::uint8_t>;

Bytes ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const std::string& path, const Bytes& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

TEST(SettingsFileDisplay, FirstRunTakesTheCommandLinePositionAndSavesTheDefaults)
{
    if (!HasDisplay())
        GTEST_SKIP() << "needs a display";
    StartupOverrides overrides{};
    overrides[0] = {true, 100, 50};
    QuenlowFixture fixture(overrides);
    Quenlow& app = fixture.App();
    ASSERT_FALSE(std::filesystem::exists("Data/Config.cfg"));
    app.LoadConfig();
    ASSERT_TRUE(fixture.PassUntil([&] { return app.MainWindow.getPosition() == sf::Vector2i(100, 50); }));
    app.SaveConfig();

    const auto le = [](int v) {
        return Bytes{static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v >> 16),
            static_cast<std::uint8_t>(v >> 24)};
    };
    Bytes expected = {0, 1, 1, 0};
    // No notice window has been open, so no position is known for it yet.
    for (int v : {100, 50, 0, 0})
        for (std::uint8_t b : le(v))
            expected.push_back(b);
    for (std::uint8_t b : {0, 0, 0, 0, 1, 255, 255, 255, 0, 0, 0, 0, 0, 0, 0, 0})
        expected.push_back(b);
    for (int v : {502, 452})
        for (std::uint8_t b : le(v))
            expected.push_back(b);
    for (std::uint8_t b : {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1})
        expected.push_back(b);
    ASSERT_EQ(expected.size(), 55u);
    EXPECT_EQ(ReadBytes("Data/Config.cfg"), expected);
}

TEST(SettingsFileDisplay, AFailedSaveKeepsTheOldFileAndSaysSo)
{
    if (!HasDisplay())
        GTEST_SKIP() << "needs a display";
    QuenlowFixture fixture;
    Quenlow& app = fixture.App();
    const Bytes old = {1, 1, 1, 1};
    WriteBytes("Data/Config.cfg", old);
    std::filesystem::create_directories(platform::TemporaryPathFor("Data/Config.cfg") + "/in-the-way");
    testing::internal::CaptureStdout();
    app.SaveConfig();
    const std::string output = testing::internal::GetCapturedStdout();
    EXPECT_EQ(ReadBytes("Data/Config.cfg"), old);
    EXPECT_NE(output.find("Could not save Data/Config.cfg"), std::string::npos) << output;
    fixture.Pass(); // still running
    EXPECT_TRUE(app.MainWindow.isOpen());
}

TEST(SettingsFileDisplay, LoadingAppliesWhatTheFileHolds)
{
    if (!HasDisplay())
        GTEST_SKIP() << "needs a display";
    QuenlowFixture fixture;
    Quenlow& app = fixture.App();
    app.lockerWindowPosition = {5, 6};

    // Four bytes: Auto YP, its two ages and notices on; everything after them takes its default.
    WriteBytes("Data/Config.cfg", {1, 1, 1, 1});
    testing::internal::CaptureStdout();
    app.LoadConfig();
    EXPECT_NE(testing::internal::GetCapturedStdout().find("Main window pos: 0, 0\n"), std::string::npos);
    EXPECT_TRUE(app.autoYpEnabled);
    EXPECT_TRUE(app.noticesEnabled);
    for (int n = 0; n < OptionCount; ++n)
        EXPECT_EQ(app.optionsPanel.IsOn(static_cast<OptionIndex>(n)), n == 4 || n == 5 || n == 6 || n == 7 || n == 10)
            << n;
    EXPECT_EQ(app.optionsPanel.GetGuiTextColor(), sf::Color::White);
    EXPECT_EQ(app.lockerWindowPosition, sf::Vector2i(5, 6));
    EXPECT_EQ(app.noticeWindowPosition, sf::Vector2i(app.desktopRight - 300, app.desktopBottom - 410));
    EXPECT_EQ(app.mainWidth, 502);

    // A stored size re-makes the main window at it; a corrupt one is left alone.
    SettingsRecord record = DefaultSettings(app.desktopRight, app.desktopBottom);
    record.mainPosition = {10, 20};
    record.mainWidth = 600;
    record.mainHeight = 400;
    record.lockerPosition = {0, 15};
    record.red = 26;
    WriteBytes("Data/Config.cfg", ToTextLineEnds(EncodeSettings(record)));
    app.LoadConfig();
    EXPECT_EQ(app.mainWidth, 600);
    EXPECT_EQ(app.mainHeight, 400);
    EXPECT_TRUE(fixture.PassUntil([&] {
        return app.MainWindow.getSize() == sf::Vector2u(600, 400) && app.MainWindow.getPosition() == sf::Vector2i(10, 20);
    }));
    EXPECT_EQ(app.lockerWindowPosition, sf::Vector2i(0, 15));
    EXPECT_EQ(app.optionsPanel.GetGuiTextColor(), sf::Color(26, 255, 255));

    record.mainWidth = 0xFFFFFFF0;
    WriteBytes("Data/Config.cfg", ToTextLineEnds(EncodeSettings(record)));
    app.LoadConfig();
    EXPECT_EQ(app.mainWidth, 600);
    fixture.Pass();
}

TEST(SettingsFileDisplay, TheCommandLinePositionWinsAndKeepsTheWindowSize)
{
    if (!HasDisplay())
        GTEST_SKIP() << "needs a display";
    struct PositionCase
    {
        bool withFile;
        int x, y;
        const char* logged; // nothing is logged on a first run
        bool moves;
    };
    const PositionCase cases[] = {
        {true, 30, 40, "Main window pos - Arg: 30, 40\n", true},
        {true, -1, -5, "Main window pos - Arg: -1, -5\n", false},
        {false, -5, -7, "", false},
    };
    for (const PositionCase& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y) + (c.withFile ? " with a file" : " first run"));
        StartupOverrides overrides{};
        overrides[0] = {true, c.x, c.y};
        QuenlowFixture fixture(overrides);
        Quenlow& app = fixture.App();
        app.MainWindow.setPosition({200, 150});
        ASSERT_TRUE(fixture.PassUntil([&] { return app.MainWindow.getPosition() == sf::Vector2i(200, 150); }));
        if (c.withFile)
        {
            SettingsRecord record = DefaultSettings(app.desktopRight, app.desktopBottom);
            record.mainPosition = {10, 20};
            record.mainWidth = 600;
            record.mainHeight = 400;
            WriteBytes("Data/Config.cfg", ToTextLineEnds(EncodeSettings(record)));
        }
        testing::internal::CaptureStdout();
        app.LoadConfig();
        const std::string output = testing::internal::GetCapturedStdout();
        EXPECT_EQ(output, c.logged);
        const sf::Vector2i expected = c.moves ? sf::Vector2i(c.x, c.y) : sf::Vector2i(200, 150);
        EXPECT_TRUE(fixture.PassUntil([&] { return app.MainWindow.getPosition() == expected; }))
            << app.MainWindow.getPosition().x << ", " << app.MainWindow.getPosition().y;
        // A move or resize asked for by mistake would have been carried out by now.
        ASSERT_TRUE(xtest::WindowManagerCaughtUp());
        EXPECT_EQ(app.MainWindow.getPosition(), expected);
        // The stored size is not applied while the command line places the window.
        EXPECT_EQ(app.mainWidth, 502);
        EXPECT_EQ(app.MainWindow.getSize(), sf::Vector2u(502, 452));
    }
}

TEST(SettingsFileDisplay, StoredWindowPositionsAreTakenOnlyWhereTheyCount)
{
    if (!HasDisplay())
        GTEST_SKIP() << "needs a display";
    QuenlowFixture fixture;
    Quenlow& app = fixture.App();
    struct StoredCase
    {
        StoredPosition stored;
        bool taken;       // by the locker windows
        bool noticeTaken; // the notice window takes every value that keeps its top on the desktop
        sf::Vector2i place; // where a window that takes it opens: all of it on the screen
    };
    const StoredCase cases[] = {{{0, 0}, false, true, {0, 0}}, {{-20, -30}, false, false, {}},
        {{0, 15}, true, true, {0, 15}}, {{250, -4}, true, true, {250, 0}}};
    for (const StoredCase& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.stored.x) + ", " + std::to_string(c.stored.y));
        app.lockerWindowPosition = {5, 6};
        app.separateLockerPosition = {7, 8};
        SettingsRecord record = DefaultSettings(app.desktopRight, app.desktopBottom);
        record.lockerPosition = c.stored;
        record.separateLockerPosition = c.stored;
        record.noticePosition = c.stored;
        WriteBytes("Data/Config.cfg", ToTextLineEnds(EncodeSettings(record)));
        testing::internal::CaptureStdout();
        app.LoadConfig();
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(app.lockerWindowPosition, c.taken ? c.place : sf::Vector2i(5, 6));
        EXPECT_EQ(app.separateLockerPosition, c.taken ? c.place : sf::Vector2i(7, 8));
        EXPECT_EQ(app.noticeWindowPosition,
            c.noticeTaken ? c.place : DefaultNoticePosition(app.desktopRight, app.desktopBottom));
    }

    // An open locker window is moved to a stored position as it loads.
    app.lockerOpen = true;
    app.CreateLockerWindow(true);
    ASSERT_TRUE(app.LockerWindow.isOpen());
    fixture.Pass();
    SettingsRecord record = DefaultSettings(app.desktopRight, app.desktopBottom);
    record.lockerPosition = {320, 140};
    WriteBytes("Data/Config.cfg", ToTextLineEnds(EncodeSettings(record)));
    testing::internal::CaptureStdout();
    app.LoadConfig();
    testing::internal::GetCapturedStdout();
    EXPECT_TRUE(fixture.PassUntil([&] { return app.LockerWindow.getPosition() == sf::Vector2i(320, 140); }));
    EXPECT_EQ(app.lockerWindowPosition, sf::Vector2i(320, 140));
}

// The Exit button, the see-through main window's only way out, ends the program as closing the
// main window does: the settings first when "Save on exit" is on, then the lockers.
TEST(SettingsFileDisplay, ClosingTheMainWindowOrExitSavesTheSettingsOnlyWithSaveOnExit)
{
    if (!HasDisplay())
        GTEST_SKIP() << "needs a display";
    for (const bool byExit : {false, true})
        for (const bool saveOnExit : {true, false})
        {
            SCOPED_TRACE(std::string(byExit ? "Exit" : "close request") +
                (saveOnExit ? ", save on exit" : ", no save on exit"));
            QuenlowFixture fixture;
            Quenlow& app = fixture.App();
            EXPECT_EQ(platform::WindowInstanceName(app.MainWindow), "quenlow-main");
            app.optionsPanel.SetOption(OptionIndex::SaveOnExit, saveOnExit);
            if (byExit)
            {
                app.previousWindowAlpha = app.windowAlpha;
                app.windowAlpha = 0.5f;
                app.RestyleForWindowAlpha();
                ASSERT_TRUE(app.exitButtonActive);
            }
            app.MainWindow.setPosition({40, 30});
            ASSERT_TRUE(fixture.PassUntil([&] { return app.MainWindow.getPosition() == sf::Vector2i(40, 30); }));
            ASSERT_TRUE(fixture.PassUntilSettled(app.MainWindow));

            if (byExit)
                ClickInMainWindow(fixture, {app.exitButton.x + 10, app.exitButton.y + 8});
            else
                xtest::RequestClose(app.MainWindow.getSystemHandle());
            ASSERT_TRUE(fixture.PassUntil([&] { return !app.running; }));
            EXPECT_FALSE(app.MainWindow.isOpen());
            EXPECT_EQ(std::filesystem::exists("Data/Config.cfg"), saveOnExit);
            EXPECT_FALSE(std::filesystem::exists(platform::TemporaryPathFor("Data/Config.cfg")));
            if (saveOnExit)
            {
                const SettingsRecord saved = DecodeSettings(FromTextLineEnds(ReadBytes("Data/Config.cfg")),
                    DefaultSettings(app.desktopRight, app.desktopBottom));
                EXPECT_EQ(saved.mainPosition, (StoredPosition{40, 30})) << "the window's place of this run";
            }
            EXPECT_TRUE(std::filesystem::exists("Data/Lockers.db"));
        }
}

} // namespace
