// The program hands the keyboard focus to a simulated client whose window takes it itself, as
// Wine's do, while the program's main window holds it: Auto YP's commands (on F1, and as the
// character turns Very Old) all reach the client whole, and a tab picked with "Go to character
// when selected" gives the client's window a focus it takes itself.
#include "client/ClientWindows.hpp"
#include "fakes/DisplaySync.hpp"
#include "fakes/KeyPress.hpp"
#include "fakes/QuenlowFixture.hpp"
#include "fakes/ScreenMonitors.hpp"
#include "fakes/SimClient.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Simmy, Old, with a youth potion in pouch slot 1, the right hand full and the left free: a drink
// is "*PTL 1", "*UTL".
void MakeSimmyOld(SimClient& sim)
{
    for (const char* command : {"set name Simmy_Test", "set level 20", "set hitPoints 90", "set maxHitPoints 100",
             "set age 4", "set pouch 1 0x785C", "set rightHand 100", "set leftHand 0x2020"})
        sim.Ok(command);
}

const std::vector<std::string> Drink = {"*PTL 1", "*UTL"};

// What the client received.
std::vector<std::string> TypedLines(SimClient& sim)
{
    std::vector<std::string> lines;
    const std::size_t count = std::stoul(sim.Ok("typed"));
    for (std::size_t i = 0; i < count; ++i)
        lines.push_back(sim.Ok("typed " + std::to_string(i)));
    return lines;
}

std::size_t TypedCount(SimClient& sim)
{
    return std::stoul(sim.Ok("typed"));
}

// Nothing waits in the client's input line, no key reached it before it took the focus itself,
// and nobody set the focus on it from outside.
void ExpectEveryKeyTakenByTheClientItself(SimClient& sim)
{
    EXPECT_EQ(sim.Ok("pending"), "");
    EXPECT_EQ(sim.Ok("dropped"), "0");
    EXPECT_EQ(sim.Ok("focusgiven"), "0") << "the focus was set on the client's window from outside";
}

// Passes until the client's character is read as Old (or the age given), whole, and attached
// long enough for notices; the main window then takes the focus back from the client.
bool ReadAndMainWindowFocused(QuenlowFixture& fixture, int age)
{
    Quenlow& app = fixture.App();
    const bool read = fixture.PassUntil([&] {
        const auto& clients = app.memoryReader.clients;
        return clients.size() == 1 && clients[0].character.age == age && clients[0].character.itemsReadWhole &&
            !app.suppressChangeNotices && clients[0].character.attachedTime >= sf::seconds(3.2f);
    });
    return read && xtest::FocusWindow(app.MainWindow.getSystemHandle());
}

// F1 pressed again and again in the main window: each drink reaches the client whole, though
// the focus has to come to the client's window from the main window every time.
TEST(AutoYPFocus, F1DrinksArriveWholeWhileTheMainWindowHoldsTheFocus)
{
    if (!HasDisplay())
        GTEST_SKIP() << "needs a display";
    SimClient sim{{"--title", "Drakkar"}};
    ASSERT_TRUE(sim.IsReady());
    MakeSimmyOld(sim);
    QuenlowFixture fixture({}, true, {sim.Pid()});
    Quenlow& app = fixture.App();
    app.optionsPanel.SetOption(OptionIndex::AutoYpOn, true);
    app.autoYpEnabled = true;

    std::vector<std::string> expected;
    for (int press = 0; press < 4; ++press)
    {
        SCOPED_TRACE("F1 press " + std::to_string(press + 1));
        ASSERT_TRUE(ReadAndMainWindowFocused(fixture, 4));
        ASSERT_EQ(sim.Ok("active"), "0") << "the main window holds the focus";
        xtest::PressKey("F1");
        expected.insert(expected.end(), Drink.begin(), Drink.end());
        EXPECT_TRUE(fixture.PassUntil([&] { return TypedCount(sim) >= expected.size(); }))
            << "dropped keys: " << sim.Ok("dropped");
        ASSERT_EQ(TypedLines(sim), expected);
    }
    ExpectEveryKeyTakenByTheClientItself(sim);
}

// The character turns Very Old again and again while the main window holds the focus: each
// drink reaches the client whole.
TEST(AutoYPFocus, DrinksAsTheCharacterTurnsVeryOldArriveWholeWhileTheMainWindowHoldsTheFocus)
{
    if (!HasDisplay())
        GTEST_SKIP() << "needs a display";
    SimClient sim{{"--title", "Drakkar"}};
    ASSERT_TRUE(sim.IsReady());
    MakeSimmyOld(sim);
    QuenlowFixture fixture({}, true, {sim.Pid()});
    Quenlow& app = fixture.App();
    app.optionsPanel.SetOption(OptionIndex::AutoYpOn, true);
    app.optionsPanel.SetOption(OptionIndex::AutoYpOnVeryOld, true);
    app.autoYpEnabled = true;
    app.noticesEnabled = true;

    std::vector<std::string> expected;
    for (int turn = 0; turn < 3; ++turn)
    {
        SCOPED_TRACE("turn " + std::to_string(turn + 1));
        ASSERT_TRUE(ReadAndMainWindowFocused(fixture, 4));
        ASSERT_EQ(sim.Ok("active"), "0") << "the main window holds the focus";
        app.noticeFeed.clear();
        sim.Ok("set age 5");
        expected.insert(expected.end(), Drink.begin(), Drink.end());
        EXPECT_TRUE(fixture.PassUntil([&] { return TypedCount(sim) >= expected.size(); }))
            << "dropped keys: " << sim.Ok("dropped");
        ASSERT_EQ(TypedLines(sim), expected);
        ASSERT_TRUE(fixture.PassUntil([&] { return !app.noticeFeed.empty(); }));
        EXPECT_EQ(app.noticeFeed.back().text, "Simmy drank the LAST YP");
        sim.Ok("set age 4");
    }
    ExpectEveryKeyTakenByTheClientItself(sim);
}

// A click on the client's tab with "Go to character when selected" on: the client's window
// takes the focus itself (it is active, and was never given a focus it did not take), and what
// is typed the moment it holds the focus arrives whole.
TEST(AutoYPFocus, GoToCharacterLetsTheClientsWindowTakeTheFocusItself)
{
    if (!HasDisplay())
        GTEST_SKIP() << "needs a display";
    SimClient sim{{"--title", "Drakkar"}};
    ASSERT_TRUE(sim.IsReady());
    MakeSimmyOld(sim);
    QuenlowFixture fixture({}, true, {sim.Pid()});
    Quenlow& app = fixture.App();
    app.optionsPanel.SetOption(OptionIndex::GoToCharacterWhenSelected, true);
    // Wholly on the screen, where the pointer can reach, and clear of the client's window.
    app.MainWindow.setPosition({500, 300});
    ASSERT_TRUE(fixture.PassUntil([&] { return app.MainWindow.getPosition() == sf::Vector2i(500, 300); }));
    ASSERT_TRUE(ReadAndMainWindowFocused(fixture, 4));
    ASSERT_TRUE(fixture.PassUntilHandled(app.MainWindow));
    ASSERT_EQ(app.characterTabs.tabs.size(), 1u);
    ASSERT_EQ(sim.Ok("active"), "0") << "the main window holds the focus";

    platform::WindowSystem& windows = ClientWindowSystem();
    const sf::Vector2i origin = xtest::ClientOrigin(app.MainWindow.getSystemHandle());
    xtest::ClickAt(origin.x + app.characterTabs.x + 30, origin.y + app.characterTabs.y + 10);
    ASSERT_TRUE(fixture.PassUntil([&] { return windows.HasKeyboardFocus(sim.Window()); }));
    windows.TypeText("*UTL");
    windows.PressEnter();
    EXPECT_EQ(sim.Ok("waittyped 1 " + std::to_string(PatienceMs)), "1");
    EXPECT_EQ(TypedLines(sim), std::vector<std::string>{"*UTL"});
    EXPECT_EQ(sim.Ok("active"), "1");
    EXPECT_EQ(sim.Ok("focusgiven"), "0") << "the focus was set on the client's window from outside";
    EXPECT_EQ(sim.Ok("dropped"), "0");
}

} // namespace
