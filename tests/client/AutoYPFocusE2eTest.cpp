// Auto YP typing into a simulated client whose window takes the keyboard focus itself, as Wine's
// do, while another window holds the focus, with a window manager and without one.
#include "client/AutoYP.hpp"
#include "client/Client.hpp"

#include "fakes/CaseDisplay.hpp"
#include "fakes/SimClient.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr ItemCode Sword = 100;

// Every drink typed the moment the window holds the focus reaches the game whole: none lost,
// none cut to a tail (as "L 1", which the game takes for chat), however often the focus has to
// come back from the other window.
TEST(AutoYPFocusSim, EveryDrinkArrivesWholeWhileAnotherWindowHoldsTheFocus)
{
    if (std::getenv("DISPLAY") == nullptr)
        GTEST_SKIP() << "needs an X display";
    TypingPauses patient;
    // The window manager and the client may take long to answer on a busy machine; the other
    // pauses are the program's own.
    patient.focusTimeout = std::chrono::milliseconds(PatienceMs);
    const std::vector<std::string> drink = {"*PTL 1", "*UTL"};
    for (const bool withoutManager : {false, true})
    {
        CaseDisplay display(withoutManager);
        SCOPED_TRACE(display.Name());
        ASSERT_TRUE(display.IsReady()) << "Xvfb did not start";
        const std::unique_ptr<platform::WindowSystem> windows = platform::MakeWindowSystem();
        SimClient other{{"--title", "Other", "--no-helper"}};
        SimClient sim{{"--title", "Drakkar"}};
        ASSERT_NE(other.Window(), 0u);
        ASSERT_NE(sim.Window(), 0u);
        Client client = MakeClient(sim.Pid());
        client.character.displayName = "Simmy";
        client.character.pouch[1].code = 0x785C;
        client.character.rightHand.code = Sword;

        std::vector<std::string> expected;
        for (int turn = 0; turn < 3; ++turn)
        {
            SCOPED_TRACE("drink " + std::to_string(turn + 1));
            windows->BringToFront(other.Window());
            ASSERT_TRUE(WaitUntil([&] { return windows->HasKeyboardFocus(other.Window()); }));
            client.character.itemsReadWhole = true; // as the read after a drink leaves them
            bool usedMulti = false;
            std::ostringstream out;
            ASSERT_EQ(DrinkYouthPotion(*windows, client, true, &usedMulti, out, patient), DrinkOutcome::Drank)
                << out.str();
            EXPECT_EQ(out.str(), "");
            expected.insert(expected.end(), drink.begin(), drink.end());
            EXPECT_EQ(sim.Ok("waittyped " + std::to_string(expected.size()) + " " + std::to_string(PatienceMs)),
                      std::to_string(expected.size()));
        }
        std::vector<std::string> typed;
        const std::size_t count = std::stoul(sim.Ok("typed"));
        for (std::size_t i = 0; i < count; ++i)
            typed.push_back(sim.Ok("typed " + std::to_string(i)));
        EXPECT_EQ(typed, expected);
        EXPECT_EQ(sim.Ok("pending"), "");
        EXPECT_EQ(sim.Ok("dropped"), "0");
        EXPECT_EQ(sim.Ok("focusgiven"), "0") << "the focus was set on it from outside";
        EXPECT_EQ(other.Ok("typed"), "0");
    }
}

} // namespace
