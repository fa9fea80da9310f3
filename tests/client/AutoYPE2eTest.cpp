// Auto YP typing into the simulated game client through the desktop's own window system.
#include "client/AutoYP.hpp"
#include "client/ClientWindows.hpp"

#include "fakes/DesktopWindowsTest.hpp"
#include "fakes/DisplaySync.hpp"
#include "fakes/GrabbingWindows.hpp"
#include "fakes/SimClient.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <sstream>

namespace {

constexpr ItemCode Sword = 100;

class AutoYPSim : public DesktopWindowsTest
{
protected:
    void SetUp() override
    {
        DesktopWindowsTest::SetUp();
        // The window manager may take long to hand a client's window the focus on a busy
        // machine; the other pauses are the program's own.
        patient.focusTimeout = std::chrono::milliseconds(PatienceMs);
    }

    Client ClientOf(const SimClient& sim)
    {
        Client client = MakeClient(sim.Pid());
        client.character.displayName = "Simmy";
        client.character.itemsReadWhole = true; // as a complete read leaves them
        return client;
    }

    // The lines the client received, once it has received count of them.
    std::vector<std::string> Typed(SimClient& sim, std::size_t count)
    {
        EXPECT_EQ(sim.Ok("waittyped " + std::to_string(count) + " " + std::to_string(PatienceMs)), std::to_string(count));
        std::vector<std::string> lines;
        const std::size_t total = std::stoul(sim.Ok("typed"));
        for (std::size_t i = 0; i < total; ++i)
            lines.push_back(sim.Ok("typed " + std::to_string(i)));
        return lines;
    }

    // The X server times (ms) of line i's first key and of its Enter.
    std::pair<long long, long long> TypedTimes(SimClient& sim, std::size_t i)
    {
        std::istringstream answer(sim.Ok("typedtime " + std::to_string(i)));
        long long first = -1, enter = -1;
        answer >> first >> enter;
        EXPECT_GE(first, 0);
        return {first, enter};
    }

    TypingPauses patient;
};

struct SimCase
{
    const char* name;
    std::vector<ItemCode> pouch, sack, belt;
    ItemCode right, left;
    bool parkLeft;
    std::vector<std::string> typed;
    bool usedMulti;
};

TEST_F(AutoYPSim, TheClientReceivesEachCommandAsALine)
{
    const std::vector<ItemCode> fullBelt(5, Sword);
    const std::vector<ItemCode> freeBelt3 = {Sword, Sword, Sword, EmptyItemCode, Sword};
    const std::vector<SimCase> cases = {
        {"pouch first", {EmptyItemCode, 0x785C, 0x7F31}, {0x78E4}, fullBelt, EmptyItemCode, Sword, true,
         {"*PTR 1", "*UTR"}, false},
        {"sack", {}, {Sword, Sword, 0x78E4}, fullBelt, Sword, EmptyItemCode, true, {"*STL 2", "*UTL"}, false},
        {"both hands empty", {0x785C}, {}, fullBelt, EmptyItemCode, EmptyItemCode, true, {"*PTR 0", "*PTL 0", "*UTR"},
         false},
        {"both full, park right", {0x785C}, {}, freeBelt3, Sword, Sword, false, {"*RTB", "*PTR 0", "*UTR", "*BTR 3"},
         false},
        {"both full, park left", {0x785C}, {}, freeBelt3, Sword, Sword, true, {"*LTB", "*PTL 0", "*UTL", "*BTL 3"},
         false},
        {"multi-use", {}, {Sword, Sword, Sword, Sword, Sword, 0x7F31}, freeBelt3, Sword, Sword, true,
         {"*LTB", "*STL 5", "*UTL", "*LTS", "*BTL 3"}, true},
    };
    SimClient sim;
    ASSERT_NE(sim.Window(), 0u);
    for (const SimCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        sim.Ok("cleartyped");
        Client client = ClientOf(sim);
        for (std::size_t i = 0; i < c.pouch.size(); ++i)
            client.character.pouch[i].code = c.pouch[i];
        for (std::size_t i = 0; i < c.sack.size(); ++i)
            client.character.sack[i].code = c.sack[i];
        for (std::size_t i = 0; i < c.belt.size(); ++i)
            client.character.belt[i].code = c.belt[i];
        client.character.rightHand.code = c.right;
        client.character.leftHand.code = c.left;
        bool usedMulti = false;
        std::ostringstream out;
        ASSERT_EQ(DrinkYouthPotion(*windows, client, c.parkLeft, &usedMulti, out, patient), DrinkOutcome::Drank)
            << out.str();
        EXPECT_EQ(Typed(sim, c.typed.size()), c.typed);
        EXPECT_EQ(usedMulti, c.usedMulti);
        // The client gets 100 ms to take each command before the next one starts.
        for (std::size_t i = 1; i < c.typed.size(); ++i)
        {
            const long long start = TypedTimes(sim, i).first;
            const long long previousEnter = TypedTimes(sim, i - 1).second;
            EXPECT_GE(start - previousEnter, 100) << "before line " << i;
        }
    }
}

TEST_F(AutoYPSim, NothingIsTypedWithoutAPotionOrAWindow)
{
    SimClient sim;
    Client client = ClientOf(sim);
    client.character.youthPotionCount = 3;
    bool usedMulti = false;
    std::ostringstream out;
    EXPECT_EQ(DrinkYouthPotion(*windows, client, true, &usedMulti, out), DrinkOutcome::NoPotion);
    EXPECT_EQ(client.character.youthPotionCount, 0);

    SimClient windowless{{"--no-window"}};
    Client other = ClientOf(windowless);
    other.character.pouch[0].code = 0x785C;
    EXPECT_EQ(DrinkYouthPotion(*windows, other, true, &usedMulti, out), DrinkOutcome::NoWindow);
    EXPECT_EQ(other.character.youthPotionCount, 1);
    EXPECT_EQ(sim.Ok("typed"), "0");
    EXPECT_EQ(out.str(), "");
}

TEST_F(AutoYPSim, AWindowThatCannotTakeTheFocusGetsNothing)
{
    // An unmapped window cannot hold the focus: hidden before the client's window was looked
    // up, or after, when the client keeps the window it found (as for a minimised game).
    for (const bool foundBefore : {false, true})
    {
        SCOPED_TRACE(foundBefore ? "hidden after it was found" : "hidden before the lookup");
        SimClient sim;
        ASSERT_NE(sim.Window(), 0u);
        Client client = ClientOf(sim);
        if (foundBefore)
        {
            ASSERT_EQ(ClientWindow(*windows, client), sim.Window());
        }
        sim.Ok("hide");
        client.character.pouch[0].code = 0x785C;
        client.character.rightHand.code = Sword;
        bool usedMulti = false;
        std::ostringstream out;
        EXPECT_EQ(DrinkYouthPotion(*windows, client, true, &usedMulti, out), DrinkOutcome::NoFocus);
        EXPECT_EQ(out.str(), "Auto YP for Simmy (process " + std::to_string(sim.Pid()) +
                                 ") stopped: its window did not get the keyboard focus\n");
        if (foundBefore)
        {
            EXPECT_EQ(client.window, sim.Window()) << "the hidden window was kept";
        }
        sim.Ok("show");
        EXPECT_EQ(sim.Ok("typed"), "0");
    }
}

// A minimised game is its client's window whether it was minimised before the first lookup or
// after: asked to bring it to the front, the window manager restores it, and the commands are
// typed once it is on screen and holds the focus.
TEST_F(AutoYPSim, AMinimisedGameIsRestoredByTheWindowManagerBeforeTyping)
{
    if (!xtest::WindowManagerRuns())
        GTEST_SKIP() << "needs a window manager";
    for (const bool foundBefore : {false, true})
    {
        SCOPED_TRACE(foundBefore ? "minimised after it was found" : "minimised before the lookup");
        SimClient sim;
        ASSERT_NE(sim.Window(), 0u);
        Client client = ClientOf(sim);
        if (foundBefore)
        {
            ASSERT_EQ(ClientWindow(*windows, client), sim.Window());
        }
        sim.Ok("minimise " + std::to_string(PatienceMs));
        client.character.pouch[0].code = 0x785C;
        client.character.rightHand.code = Sword;
        bool usedMulti = false;
        std::ostringstream out;
        EXPECT_EQ(DrinkYouthPotion(*windows, client, true, &usedMulti, out, patient), DrinkOutcome::Drank) << out.str();
        EXPECT_EQ(client.window, sim.Window()) << "not the hidden helper";
        EXPECT_EQ(Typed(sim, 2), (std::vector<std::string>{"*PTL 0", "*UTL"}));
        EXPECT_EQ(windows->CheckWindowOf(sim.Window(), sim.Pid()), platform::WindowPresence::Viewable);
        EXPECT_EQ(out.str(), "");
    }
}

// Another X client holding an active keyboard grab (a screen locker, an open menu) would take
// every key: nothing is typed while it holds it, and a list it interrupts stops there.
TEST_F(AutoYPSim, NothingIsTypedWhileAnotherClientHoldsTheKeyboard)
{
    SimClient sim;
    ASSERT_NE(sim.Window(), 0u);
    SimClient grabber{{"--title", "Screen locker", "--no-helper"}};
    ASSERT_NE(grabber.Window(), 0u);
    grabber.Ok("grab");
    Client client = ClientOf(sim);
    client.character.pouch[0].code = 0x785C;
    client.character.rightHand.code = Sword;
    bool usedMulti = false;
    std::ostringstream out;
    EXPECT_EQ(DrinkYouthPotion(*windows, client, true, &usedMulti, out, patient), DrinkOutcome::Stopped);
    EXPECT_EQ(out.str(), "Auto YP for Simmy (process " + std::to_string(sim.Pid()) +
                             ") stopped: another program holds the keyboard\n");
    EXPECT_EQ(grabber.Ok("typed"), "0");
    EXPECT_EQ(sim.Ok("typed"), "0");

    // The grab over, the drink goes through.
    grabber.Ok("ungrab");
    out.str("");
    EXPECT_EQ(DrinkYouthPotion(*windows, client, true, &usedMulti, out, patient), DrinkOutcome::Drank) << out.str();
    EXPECT_EQ(Typed(sim, 2), (std::vector<std::string>{"*PTL 0", "*UTL"}));
    EXPECT_EQ(grabber.Ok("typed"), "0");
}

TEST_F(AutoYPSim, AGrabTakenPartWayStopsTheList)
{
    SimClient sim;
    ASSERT_NE(sim.Window(), 0u);
    SimClient grabber{{"--title", "Screen locker", "--no-helper"}};
    ASSERT_NE(grabber.Window(), 0u);
    GrabbingWindows grabbing(*windows, grabber);
    grabbing.grabAfter = 1;
    Client client = ClientOf(sim);
    client.character.pouch[0].code = 0x785C;
    client.character.rightHand.code = Sword;
    client.character.leftHand.code = Sword;
    bool usedMulti = false;
    std::ostringstream out;
    EXPECT_EQ(DrinkYouthPotion(grabbing, client, true, &usedMulti, out, patient), DrinkOutcome::StoppedPartWay);
    EXPECT_EQ(out.str(), "Auto YP for Simmy (process " + std::to_string(sim.Pid()) +
                             ") stopped after typing *LTB: another program holds the keyboard\n");
    EXPECT_EQ(Typed(sim, 1), std::vector<std::string>{"*LTB"});
    EXPECT_EQ(grabber.Ok("typed"), "0");
}

} // namespace
