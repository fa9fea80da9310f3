// A simulated client's character turns Very Old with a youth potion in its pouch: the program
// types the drinking commands into the client's window and reports the drink.
#include "fakes/QuenlowFixture.hpp"
#include "fakes/SimClient.hpp"

#include <gtest/gtest.h>

namespace {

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
    app.optionsPanel.SetOption(OptionIndex::AutoYpOn, true);
    app.optionsPanel.SetOption(OptionIndex::AutoYpOnVeryOld, true);
    app.autoYpEnabled = true;
    app.noticesEnabled = true;

    // Read, settled, and attached long enough for notice lines.
    ASSERT_TRUE(fixture.PassUntil(
        [&] {
            const auto& clients = app.memoryReader.clients;
            return clients.size() == 1 && clients[0].character.age == 4 && !app.suppressChangeNotices &&
                   clients[0].character.attachedTime >= sf::seconds(3.2f);
        },
        20000));
    EXPECT_EQ(sim.Ok("typed"), "0");

    sim.Ok("set age 5");
    ASSERT_TRUE(fixture.PassUntil([&] { return !app.noticeFeed.empty(); }, 10000));
    EXPECT_EQ(app.noticeFeed.back().text, "Simmy drank the LAST YP");
    EXPECT_EQ(app.noticeFeed.back().processId, sim.Pid());
    EXPECT_EQ(app.memoryReader.clients[0].character.youthPotionCount, 1);

    EXPECT_EQ(sim.Ok("waittyped 2 5000"), "2");
    EXPECT_EQ(sim.Ok("typed 0"), "*PTR 0");
    EXPECT_EQ(sim.Ok("typed 1"), "*UTR");
    EXPECT_EQ(sim.Ok("typed"), "2");
}

} // namespace
