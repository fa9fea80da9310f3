// A simulated client's character turns Very Old with a youth potion in its pouch: the program
// types the drinking commands into the client's window and reports the drink.
#include "client/ClientWindows.hpp"
#include "fakes/ClientWindowsInUse.hpp"
#include "fakes/GrabbingWindows.hpp"
#include "fakes/KeyPress.hpp"
#include "fakes/QuenlowFixture.hpp"
#include "fakes/SimClient.hpp"

#include <gtest/gtest.h>

#include <memory>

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

// The left hand's item cannot be read as the character turns Very Old: what it held before is not
// taken for what it holds, so no command goes to a hand that may be full ("*PTL 0" into the
// left hand of an item). The drink waits for a read that finds both hands, and comes then, once.
TEST(AutoYPDrink, AHandThatCannotBeReadAsItTurnsDelaysTheDrinkAndTypesNoWrongCommand)
{
    if (!HasDisplay())
        GTEST_SKIP() << "needs a display";
    SimClient sim{{"--title", "Drakkar"}};
    ASSERT_TRUE(sim.IsReady());
    for (const char* command : {"set name Beta_Test", "set level 20", "set hitPoints 90", "set maxHitPoints 100",
             "set age 4", "set pouch 0 0x785C", "set rightHand 0x2020", "set leftHand 100"})
        sim.Ok(command);

    QuenlowFixture fixture({}, true, {sim.Pid()});
    Quenlow& app = fixture.App();
    ASSERT_TRUE(ReadyForAutoYpOnVeryOld(fixture));
    ASSERT_TRUE(xtest::FocusWindow(sim.Window())); // as above

    testing::internal::CaptureStdout();
    sim.Ok("break leftHand");
    sim.Ok("set age 5");
    const Character& beta = app.memoryReader.clients[0].character;
    const bool due = fixture.PassUntil([&] { return beta.age == 5; });
    const sf::Time turned = beta.attachedTime;
    const bool waited = fixture.PassUntil([&] { return beta.attachedTime - turned >= sf::seconds(1.2f); });
    const std::string output = testing::internal::GetCapturedStdout();
    ASSERT_TRUE(due && waited) << output;
    EXPECT_TRUE(beta.youthPotionDue);
    EXPECT_EQ(sim.Ok("typed"), "0") << "nothing typed from a hand that could not be read";
    EXPECT_TRUE(app.noticeFeed.empty());
    const std::string line = "Auto YP for Beta (process " + std::to_string(sim.Pid()) +
                             ") waits until its pouch, sack, belt and hands are read\n";
    EXPECT_NE(output.find(line), std::string::npos) << output;

    sim.Ok("fix leftHand");
    ASSERT_TRUE(fixture.PassUntil([&] { return !app.noticeFeed.empty(); }));
    EXPECT_EQ(app.noticeFeed.back().text, "Beta drank the LAST YP");
    EXPECT_EQ(sim.Ok("waittyped 2 " + std::to_string(PatienceMs)), "2");
    EXPECT_EQ(sim.Ok("typed 0"), "*PTR 0");
    EXPECT_EQ(sim.Ok("typed 1"), "*UTR");
    const sf::Time drank = beta.attachedTime;
    ASSERT_TRUE(fixture.PassUntil([&] { return beta.attachedTime - drank >= sf::seconds(1.2f); }));
    EXPECT_EQ(sim.Ok("typed"), "2") << "one drink";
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
    SimClient sim{{"--title", "Drakkar"}};
    ASSERT_TRUE(sim.IsReady());
    SimClient grabber{{"--title", "Screen locker", "--no-helper"}};
    ASSERT_NE(grabber.Window(), 0u);
    for (const char* command : {"set name Simmy_Test", "set level 20", "set hitPoints 90", "set maxHitPoints 100",
             "set age 4", "set pouch 0 0x785C", "set pouch 1 0x785C", "set rightHand 100", "set leftHand 100"})
        sim.Ok(command);
    for (int i = 0; i < 5; ++i)
        sim.Ok("set belt " + std::to_string(i) + (i == 1 ? " 0x2020" : " 100"));

    const std::unique_ptr<platform::WindowSystem> desktop = platform::MakeWindowSystem();
    GrabbingWindows grabbing(*desktop, grabber);
    grabbing.grabAfter = 1;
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
    const std::string line = "Auto YP for Simmy (process " + std::to_string(sim.Pid()) +
                             ") stopped after typing *LTB: another program holds the keyboard\n";
    EXPECT_NE(output.find(line), std::string::npos) << output;
    EXPECT_EQ(output.find("Auto YP"), output.rfind("Auto YP")) << "one line: " << output;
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

} // namespace
