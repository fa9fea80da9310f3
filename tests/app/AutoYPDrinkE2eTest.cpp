// A simulated client's character turns Very Old with a youth potion in its pouch: the program
// types the drinking commands into the client's window and reports the drink.
#include "client/ClientWindows.hpp"
#include "fakes/ClientWindowsInUse.hpp"
#include "fakes/ForwardingWindows.hpp"
#include "fakes/GrabbingWindows.hpp"
#include "fakes/KeyPress.hpp"
#include "fakes/QuenlowFixture.hpp"
#include "fakes/SimClient.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Auto YP on for Very Old characters and notices on; then passes until the one client's Old
// character is read, settled, and attached long enough for notice lines.
bool ReadyForAutoYpOnVeryOld(QuenlowFixture& fixture)
{
    Quenlow& app = fixture.App();
    app.optionsPanel.SetOption(OptionIndex::AutoYpOn, true);
    app.optionsPanel.SetOption(OptionIndex::AutoYpOnVeryOld, true);
    app.autoYpEnabled = true;
    app.noticesEnabled = true;
    return fixture.PassUntil(
        [&] {
            const auto& clients = app.memoryReader.clients;
            return clients.size() == 1 && clients[0].character.age == 4 && !app.suppressChangeNotices &&
                   clients[0].character.attachedTime >= sf::seconds(3.2f);
        });
}

// Beta, Old, with a youth potion in its first pouch slot, its right hand free and an item in its
// left.
void MakeBetaOld(SimClient& sim)
{
    for (const char* command : {"set name Beta_Test", "set level 20", "set hitPoints 90", "set maxHitPoints 100",
             "set age 4", "set pouch 0 0x785C", "set rightHand 0x2020", "set leftHand 100"})
        sim.Ok(command);
}

// Simmy, Old, with two youth potions in the pouch, both hands full and the belt's second slot
// free: the left hand's item is parked there first.
void MakeSimmyOldWithBothHandsFull(SimClient& sim)
{
    for (const char* command : {"set name Simmy_Test", "set level 20", "set hitPoints 90", "set maxHitPoints 100",
             "set age 4", "set pouch 0 0x785C", "set pouch 1 0x785C", "set rightHand 100", "set leftHand 100"})
        sim.Ok(command);
    for (int i = 0; i < 5; ++i)
        sim.Ok("set belt " + std::to_string(i) + (i == 1 ? " 0x2020" : " 100"));
}

// Simmy, Old with both hands full, and another program that grabs the keyboard once the first
// command is entered, as a screen locker started then would.
struct GrabScene
{
    GrabScene()
    {
        MakeSimmyOldWithBothHandsFull(sim);
        grabbing.grabAfter = 1;
    }
    bool IsReady() const { return sim.IsReady() && grabber.Window() != 0; }

    SimClient sim{{"--title", "Drakkar"}};
    SimClient grabber{{"--title", "Screen locker", "--no-helper"}};
    std::unique_ptr<platform::WindowSystem> desktop = platform::MakeWindowSystem();
    GrabbingWindows grabbing{*desktop, grabber};
};

// Beta's drink is made: its notice, its two commands, and no more after it.
void ExpectBetasDrinkMadeOnce(QuenlowFixture& fixture, SimClient& sim)
{
    Quenlow& app = fixture.App();
    ASSERT_TRUE(fixture.PassUntil([&] { return !app.noticeFeed.empty(); }));
    EXPECT_EQ(app.noticeFeed.back().text, "Beta drank the LAST YP");
    EXPECT_EQ(sim.Ok("waittyped 2 " + std::to_string(PatienceMs)), "2");
    EXPECT_EQ(sim.Ok("typed 0"), "*PTR 0");
    EXPECT_EQ(sim.Ok("typed 1"), "*UTR");
    const Character& beta = app.memoryReader.clients[0].character;
    const sf::Time drank = beta.attachedTime;
    ASSERT_TRUE(fixture.PassUntil([&] { return beta.attachedTime - drank >= sf::seconds(1.2f); }));
    EXPECT_EQ(sim.Ok("typed"), "2") << "one drink";
}

TEST(AutoYPDrink, AVeryOldCharacterDrinksFromItsPouch)
{
    if (!HasDisplay())
        GTEST_SKIP() << "needs a display";
    SimClient sim{{"--title", "Drakkar"}};
    ASSERT_TRUE(sim.IsReady());
    for (const char* command : {"set name Simmy_Test", "set level 20", "set hitPoints 90", "set maxHitPoints 100",
             "set age 4", "set pouch 0 0x785C", "set rightHand 0x2020", "set leftHand 100"})
        sim.Ok(command);
    for (int i = 0; i < 5; ++i)
        sim.Ok("set belt " + std::to_string(i) + " 100");

    QuenlowFixture fixture({}, true, {sim.Pid()});
    Quenlow& app = fixture.App();
    ASSERT_TRUE(ReadyForAutoYpOnVeryOld(fixture));
    EXPECT_EQ(sim.Ok("typed"), "0");

    // The program gives the client's window half a second to take the focus; a window manager
    // on a busy machine may need longer, so it holds the focus already.
    ASSERT_TRUE(xtest::FocusWindow(sim.Window()));
    sim.Ok("set age 5");
    ASSERT_TRUE(fixture.PassUntil([&] { return !app.noticeFeed.empty(); }));
    EXPECT_EQ(app.noticeFeed.back().text, "Simmy drank the LAST YP");
    EXPECT_EQ(app.noticeFeed.back().processId, sim.Pid());
    EXPECT_EQ(app.memoryReader.clients[0].character.youthPotionCount, 1);

    EXPECT_EQ(sim.Ok("waittyped 2 " + std::to_string(PatienceMs)), "2");
    EXPECT_EQ(sim.Ok("typed 0"), "*PTR 0");
    EXPECT_EQ(sim.Ok("typed 1"), "*UTR");
    EXPECT_EQ(sim.Ok("typed"), "2");
}

// The hands cannot be read, or are not filled in by the game yet (a code of 0), as the character
// turns Very Old: what they held before is not taken for what they hold, and 0 is no item, so no
// command goes to a hand that may be full ("*PTL 0" into the left hand of an item, or "*LTB",
// "*PTL 0", "*UTL", "*BTL 0" while the right hand is free). The drink waits for a read that
// finds both hands, and comes then, once.
TEST(AutoYPDrink, HandsThatCannotBeReadAsItTurnsDelayTheDrinkAndTypeNoWrongCommand)
{
    if (!HasDisplay())
        GTEST_SKIP() << "needs a display";
    const struct
    {
        const char* what;
        std::vector<std::string> spoil, mend;
    } cases[] = {
        {"the left hand's item object unreadable", {"break leftHand"}, {"fix leftHand"}},
        {"both hands not filled in", {"set rightHand 0", "set leftHand 0"}, {"set rightHand 0x2020", "set leftHand 100"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        SimClient sim{{"--title", "Drakkar"}};
        ASSERT_TRUE(sim.IsReady());
        MakeBetaOld(sim);
        for (int i = 0; i < 5; ++i)
            sim.Ok("set belt " + std::to_string(i) + " 0x2020");

        QuenlowFixture fixture({}, true, {sim.Pid()});
        Quenlow& app = fixture.App();
        ASSERT_TRUE(ReadyForAutoYpOnVeryOld(fixture));
        ASSERT_TRUE(xtest::FocusWindow(sim.Window())); // as above

        testing::internal::CaptureStdout();
        for (const std::string& command : c.spoil)
            sim.Ok(command);
        sim.Ok("set age 5");
        const Character& beta = app.memoryReader.clients[0].character;
        const bool due = fixture.PassUntil([&] { return beta.age == 5; });
        const sf::Time turned = beta.attachedTime;
        const bool waited = fixture.PassUntil([&] { return beta.attachedTime - turned >= sf::seconds(1.2f); });
        const std::string output = testing::internal::GetCapturedStdout();
        ASSERT_TRUE(due && waited) << output;
        EXPECT_TRUE(beta.dueDrink.due);
        EXPECT_EQ(sim.Ok("typed"), "0") << "nothing typed from hands that could not be read";
        EXPECT_TRUE(app.noticeFeed.empty());
        const std::string line = "Auto YP for Beta (process " + std::to_string(sim.Pid()) +
                                 ") waits until its pouch, sack, belt and hands are read\n";
        EXPECT_NE(output.find(line), std::string::npos) << output;

        for (const std::string& command : c.mend)
            sim.Ok(command);
        ExpectBetasDrinkMadeOnce(fixture, sim);
    }
}

// The game window is hidden (withdrawn) as the character turns Very Old: the keys could reach no
// one, so nothing is typed, no second try is made, and the drink stays due. Once the window is
// shown again and holds the focus, the drink is made, once.
TEST(AutoYPDrink, ADrinkWhoseWindowIsHiddenAsItTurnsIsMadeOnceItIsShown)
{
    if (!HasDisplay())
        GTEST_SKIP() << "needs a display";
    SimClient sim{{"--title", "Drakkar"}};
    ASSERT_TRUE(sim.IsReady());
    MakeBetaOld(sim);

    QuenlowFixture fixture({}, true, {sim.Pid()});
    Quenlow& app = fixture.App();
    ASSERT_TRUE(ReadyForAutoYpOnVeryOld(fixture));

    testing::internal::CaptureStdout();
    sim.Ok("hide");
    sim.Ok("set age 5");
    const Character& beta = app.memoryReader.clients[0].character;
    const bool turned = fixture.PassUntil([&] { return beta.age == 5; });
    const sf::Time since = beta.attachedTime;
    const bool waited = fixture.PassUntil([&] { return beta.attachedTime - since >= sf::seconds(1.2f); });
    const std::string output = testing::internal::GetCapturedStdout();
    ASSERT_TRUE(turned && waited) << output;
    const std::string client = "Auto YP for Beta (process " + std::to_string(sim.Pid()) + ")";
    EXPECT_NE(output.find(client + " stopped: its window did not get the keyboard focus\n"), std::string::npos)
        << output;
    EXPECT_EQ(output.find("stopped"), output.rfind("stopped")) << "one try: " << output;
    EXPECT_NE(output.find(client + " waits until its window can take the keyboard focus\n"), std::string::npos)
        << output;
    EXPECT_TRUE(beta.dueDrink.due);
    EXPECT_EQ(sim.Ok("typed"), "0");

    sim.Ok("show");
    ASSERT_TRUE(xtest::FocusWindow(sim.Window())); // as above
    ExpectBetasDrinkMadeOnce(fixture, sim);
}

// A game that shows a login window first, then withdraws it and opens its game window in the
// same process: the game window takes the login window's place, its title chooses the layout,
// and the commands go to it. (The withdrawn login window, kept for good, could never take the
// focus: "stopped: its window did not get the keyboard focus" at every drink.)
TEST(AutoYPDrink, TheGameWindowOpenedAfterALoginWindowTakesTheCommands)
{
    if (!HasDisplay())
        GTEST_SKIP() << "needs a display";
    SimClient sim{{"--title", "Login"}};
    ASSERT_TRUE(sim.IsReady());
    for (const char* command : {"set name Simmy_Test", "set level 20", "set hitPoints 90", "set maxHitPoints 100",
             "set age 4", "set pouch 0 0x785C", "set rightHand 100", "set leftHand 0x2020"})
        sim.Ok(command);

    QuenlowFixture fixture({}, true, {sim.Pid()});
    Quenlow& app = fixture.App();
    ASSERT_TRUE(ReadyForAutoYpOnVeryOld(fixture));
    ASSERT_EQ(app.memoryReader.clients[0].window, sim.Window()) << "the login window, on screen, is the client's";

    const platform::WindowHandle game = std::stoull(sim.Ok("play Drakkar 4.35r2"), nullptr, 16);
    ASSERT_NE(game, 0u);
    ASSERT_TRUE(fixture.PassUntil([&] { return app.memoryReader.clients[0].window == game; }))
        << "the withdrawn login window is still the client's";
    EXPECT_TRUE(app.gameOffsets.version435r2) << "the layout is chosen by the game window's title";

    ASSERT_TRUE(xtest::FocusWindow(game)); // as above
    sim.Ok("set age 5");
    ASSERT_TRUE(fixture.PassUntil([&] { return !app.noticeFeed.empty(); }));
    EXPECT_EQ(app.noticeFeed.back().text, "Simmy drank the LAST YP");
    EXPECT_EQ(sim.Ok("waittyped 2 " + std::to_string(PatienceMs)), "2");
    EXPECT_EQ(sim.Ok("typed 0"), "*PTL 0");
    EXPECT_EQ(sim.Ok("typed 1"), "*UTL");
}

// Another program grabs the keyboard once the first command ("*LTB") is typed: the list stops
// there, and the list for the other hand, built from the read before the first command, is not
// typed either (the grab ends as soon as it was seen, so such a list would reach the client).
TEST(AutoYPDrink, AListStoppedPartWayIsNotTriedWithTheOtherHand)
{
    if (!HasDisplay())
        GTEST_SKIP() << "needs a display";
    GrabScene scene;
    ASSERT_TRUE(scene.IsReady());
    SimClient& sim = scene.sim;
    SimClient& grabber = scene.grabber;
    const std::unique_ptr<platform::WindowSystem>& desktop = scene.desktop;
    GrabbingWindows& grabbing = scene.grabbing;
    grabbing.letGoOnceSeen = true;
    const ClientWindowsInUse inUse(grabbing);

    QuenlowFixture fixture({}, true, {sim.Pid()}); // the grabber is no client of ours
    Quenlow& app = fixture.App();
    ASSERT_TRUE(ReadyForAutoYpOnVeryOld(fixture));

    ASSERT_TRUE(xtest::FocusWindow(sim.Window())); // as above
    testing::internal::CaptureStdout();
    sim.Ok("set age 5");
    const bool stopped = fixture.PassUntil([&] { return grabbing.grabsSeen > 0; });
    fixture.Pass(1);
    const std::string output = testing::internal::GetCapturedStdout();
    ASSERT_TRUE(stopped) << output;

    EXPECT_EQ(grabbing.commandsTyped, 1);
    const std::string simmy = "Auto YP for Simmy (process " + std::to_string(sim.Pid()) + ")";
    // What is left of the drink waits for the keyboard, said once.
    const std::string lines = simmy + " stopped after typing *LTB: another program holds the keyboard\n" + simmy +
                              " waits until no other program holds the keyboard\n";
    EXPECT_NE(output.find(lines), std::string::npos) << output;
    EXPECT_EQ(output.find("stopped"), output.rfind("stopped")) << "one try: " << output;
    for (const NoticeLine& notice : app.noticeFeed)
        EXPECT_EQ(notice.text.find("drank"), std::string::npos) << notice.text;
    EXPECT_EQ(sim.Ok("waittyped 1 " + std::to_string(PatienceMs)), "1");
    // A line typed here after the program's passes: had a second list been typed, its first
    // command would stand before this one.
    ASSERT_TRUE(xtest::FocusWindow(sim.Window()));
    desktop->TypeText("end");
    desktop->PressEnter();
    EXPECT_EQ(sim.Ok("waittyped 2 " + std::to_string(PatienceMs)), "2");
    EXPECT_EQ(sim.Ok("typed 1"), "end") << "a second list reached the client";
    EXPECT_EQ(sim.Ok("typed 0"), "*LTB");
    EXPECT_EQ(grabber.Ok("typed"), "0");
}

// Another program holds the keyboard from the moment the first command ("*LTB") is entered, as a
// screen locker started then would: what is left of the drink waits, said once, and nothing is
// typed while the keyboard stays held. The game shows the item parked on the belt; once the
// keyboard is free the rest of the list is typed from there, once, and the drink's notice shown.
TEST(AutoYPDrink, AListStoppedByAKeyboardGrabIsFinishedOnceTheKeyboardIsFree)
{
    if (!HasDisplay())
        GTEST_SKIP() << "needs a display";
    GrabScene scene;
    ASSERT_TRUE(scene.IsReady());
    SimClient& sim = scene.sim;
    SimClient& grabber = scene.grabber;
    GrabbingWindows& grabbing = scene.grabbing;
    const ClientWindowsInUse inUse(grabbing);

    QuenlowFixture fixture({}, true, {sim.Pid()}); // the grabber is no client of ours
    Quenlow& app = fixture.App();
    ASSERT_TRUE(ReadyForAutoYpOnVeryOld(fixture));
    const Character& simmy = app.memoryReader.clients[0].character;

    testing::internal::CaptureStdout();
    sim.Ok("set age 5");
    const bool stopped = fixture.PassUntil([&] { return simmy.partDrink.pending; });
    // The game took "*LTB": the left hand's item is on the belt's free slot.
    sim.Ok("set leftHand 0x2020");
    sim.Ok("set belt 1 100");
    const sf::Time since = simmy.attachedTime;
    const bool waited = fixture.PassUntil([&] { return simmy.attachedTime - since >= sf::seconds(1.2f); });
    const std::string held = testing::internal::GetCapturedStdout();
    ASSERT_TRUE(stopped && waited) << held;
    const std::string name = "Auto YP for Simmy (process " + std::to_string(sim.Pid()) + ")";
    EXPECT_NE(held.find(name + " stopped after typing *LTB: another program holds the keyboard\n" + name +
                        " waits until no other program holds the keyboard\n"),
        std::string::npos)
        << held;
    EXPECT_EQ(held.find("stopped"), held.rfind("stopped")) << "nothing tried while the keyboard is held: " << held;
    EXPECT_EQ(sim.Ok("typed"), "1");
    EXPECT_TRUE(app.noticeFeed.empty());

    grabber.Ok("ungrab");
    testing::internal::CaptureStdout();
    const bool finished = fixture.PassUntil([&] { return !app.noticeFeed.empty(); });
    const std::string output = testing::internal::GetCapturedStdout();
    ASSERT_TRUE(finished) << output;
    EXPECT_NE(output.find(name + " finishes the drink stopped after *LTB: *PTL 0, *UTL, *BTL 1\n"), std::string::npos)
        << output;
    EXPECT_EQ(app.noticeFeed.back().text, "Simmy drank a YP");
    ASSERT_EQ(sim.Ok("waittyped 4 " + std::to_string(PatienceMs)), "4");
    const std::vector<std::string> expected = {"*LTB", "*PTL 0", "*UTL", "*BTL 1"};
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(sim.Ok("typed " + std::to_string(i)), expected[i]);
    const sf::Time drank = simmy.attachedTime;
    ASSERT_TRUE(fixture.PassUntil([&] { return simmy.attachedTime - drank >= sf::seconds(1.2f); }));
    EXPECT_EQ(sim.Ok("typed"), "4") << "finished once";
    EXPECT_EQ(grabber.Ok("typed"), "0");
}

// The desktop's own window system, with another window taking the keyboard focus once a number
// of keys have been typed, as a window manager focusing a window just shown would.
class FocusThief : public ForwardingWindows
{
public:
    FocusThief(platform::WindowSystem& desktop, platform::WindowHandle thief) : ForwardingWindows(desktop), thief(thief) {}

    void TypeText(const std::string& text) override
    {
        desktop.TypeText(text);
        if (++keysTyped == stealAfter)
            stolen = xtest::FocusWindow(thief);
    }

    int stealAfter = -1;
    int keysTyped = 0;
    bool stolen = false;

private:
    platform::WindowHandle thief;
};

// The focus goes to another window right after "*P" of "*PTR 0" is typed: the game keeps "*P" in
// its input line, and the list stops. The read after shows nothing of the list taken: before the
// drink is typed again, "*P" is erased, so the game gets "*PTR 0" and "*UTR", not "*P*PTR 0". The
// other window got nothing.
TEST(AutoYPDrink, AFocusTakenMidCommandLeavesNoKeysInTheGame)
{
    if (!HasDisplay())
        GTEST_SKIP() << "needs a display";
    SimClient sim{{"--title", "Drakkar"}};
    ASSERT_TRUE(sim.IsReady());
    MakeBetaOld(sim);
    SimClient other{{"--title", "Chat", "--no-helper"}};
    ASSERT_NE(other.Window(), 0u);

    const std::unique_ptr<platform::WindowSystem> desktop = platform::MakeWindowSystem();
    FocusThief thief(*desktop, other.Window());
    thief.stealAfter = 2;
    const ClientWindowsInUse inUse(thief);

    QuenlowFixture fixture({}, true, {sim.Pid()}); // the other window's process is no client of ours
    Quenlow& app = fixture.App();
    ASSERT_TRUE(ReadyForAutoYpOnVeryOld(fixture));

    testing::internal::CaptureStdout();
    sim.Ok("set age 5");
    const bool drank = fixture.PassUntil([&] { return !app.noticeFeed.empty(); });
    const std::string output = testing::internal::GetCapturedStdout();
    ASSERT_TRUE(drank) << output;
    EXPECT_TRUE(thief.stolen);
    const std::string name = "Auto YP for Beta (process " + std::to_string(sim.Pid()) + ")";
    EXPECT_NE(output.find(name + " stopped after typing \"*P\" of *PTR 0: its window lost the keyboard focus as \"P\" "
                                 "was typed, which may have reached another window\n"),
        std::string::npos)
        << output;
    EXPECT_EQ(app.noticeFeed.back().text, "Beta drank the LAST YP");
    ASSERT_EQ(sim.Ok("waittyped 2 " + std::to_string(PatienceMs)), "2");
    EXPECT_EQ(sim.Ok("typed 0"), "*PTR 0");
    EXPECT_EQ(sim.Ok("typed 1"), "*UTR");
    EXPECT_EQ(sim.Ok("pending"), "");
    EXPECT_EQ(other.Ok("typed"), "0");
    EXPECT_EQ(other.Ok("pending"), "");
}

} // namespace
