/*
 * Tests for Auto YP against a fake window system, with no display needed. PlanAutoYP turns a
 * character's pouch, sack, belt and hands, plus the choice of hand to park, into a list of game
 * commands. DrinkYouthPotion refuses unless the items were read whole, then plans and counts the
 * potions, finds the client's window, brings it to the front, and types each command followed by
 * Enter; the fake records every step in its log. Each drink leaves itemsReadWhole, keysInInput and
 * partDrink on the client, and the next call reads them, so tests reset these between drinks the
 * way a fresh read would.
 */
#include "client/AutoYP.hpp"

#include "client/ClientWindows.hpp"
#include "fakes/FakeWindowSystem.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <sstream>

namespace {

// Only the names matter here: Yp and Yp2 are potions the planner finds, Sword fills hands and belt
// slots, and Empty marks a free slot.
constexpr ItemCode Yp = 0x785C;
constexpr ItemCode Yp2 = 0x78E4;
constexpr ItemCode Sword = 100;
constexpr ItemCode Empty = EmptyItemCode;

// The pid 4321 and the name Bob show up in every expected message as "Auto YP for Bob (process
// 4321)". The default belt is five Swords, so there is no free slot: a plan with both hands full
// has nowhere to park a hand unless the caller passes a belt with an Empty in it.
Client ClientWith(std::vector<ItemCode> pouch, std::vector<ItemCode> sack, ItemCode right, ItemCode left,
                  std::vector<ItemCode> belt = {Sword, Sword, Sword, Sword, Sword})
{
    Client client = MakeClient(4321);
    client.character.displayName = "Bob";
    auto fill = [](std::vector<ItemSlot>& slots, const std::vector<ItemCode>& codes) {
        // Codes beyond the client's slot count are dropped, and slots past the given codes keep
        // whatever MakeClient put there.
        for (std::size_t i = 0; i < codes.size() && i < slots.size(); ++i)
            slots[i].code = codes[i];
    };
    fill(client.character.pouch, pouch);
    fill(client.character.sack, sack);
    fill(client.character.belt, belt);
    client.character.rightHand.code = right;
    client.character.leftHand.code = left;
    // Without this flag every drink returns ItemsNotRead before anything is planned, as
    // PlansNothingFromItemsThatWereNotReadWhole shows.
    client.character.itemsReadWhole = true; // as a complete read leaves them
    return client;
}

// One planning expectation: the commands in order, whether a multi-use potion was taken, and the
// youthPotionCount the plan reports.
struct PlanCase
{
    const char* name;
    Client client;
    bool parkLeft;
    std::vector<std::string> commands;
    bool usedMulti;
    int count;
};

// Traced from the table: a full right hand sends the potion through the left hand ("*PTL 1", then
// "*UTL" with pouch index 1). With both hands full, the parked hand goes to the belt first and
// comes back from the free belt index at the end. Multi-use potions add a final command that puts
// them back into the sack or pouch.
TEST(AutoYP, CommandListsByHandsBeltAndPotion)
{
    // Index 2 is the only free belt slot, which is why the park cases end with "*BTR 2" or "*BTL
    // 2".
    const std::vector<ItemCode> freeBelt2 = {Sword, Sword, Empty, Sword, Sword};
    const std::vector<ItemCode> sackMultiAt5 = {Sword, Sword, Sword, Sword, Sword, MultiUseYp};
    const std::vector<PlanCase> cases = {
        {"right full", ClientWith({Empty, Yp}, {}, Sword, Empty), true, {"*PTL 1", "*UTL"}, false, 1},
        {"left full", ClientWith({Yp}, {}, Empty, Sword), false, {"*PTR 0", "*UTR"}, false, 1},
        {"both empty", ClientWith({Yp}, {}, Empty, Empty), true, {"*PTR 0", "*PTL 0", "*UTR"}, false, 1},
        {"both full, park right", ClientWith({Empty, Empty, Yp}, {}, Sword, Sword, freeBelt2), false,
         {"*RTB", "*PTR 2", "*UTR", "*BTR 2"}, false, 1},
        {"both full, park left", ClientWith({Empty, Empty, Yp}, {}, Sword, Sword, freeBelt2), true,
         {"*LTB", "*PTL 2", "*UTL", "*BTL 2"}, false, 1},
        {"both full, no room on the belt", ClientWith({Yp}, {}, Sword, Sword), true, {}, false, 1},
        {"multi-use from the sack, left parked", ClientWith({}, sackMultiAt5, Sword, Sword, freeBelt2), true,
         {"*LTB", "*STL 5", "*UTL", "*LTS", "*BTL 2"}, true, 0},
        {"pouch first, sack counted", ClientWith({Empty, Yp, MultiUseYp}, {Yp2}, Empty, Sword), true,
         {"*PTR 1", "*UTR"}, false, 3},
        {"multi-use in the sack", ClientWith({}, {Sword, Sword, Sword, Sword, Sword, Sword, Sword, MultiUseYp}, Sword,
                                             Empty),
         true, {"*STL 7", "*UTL", "*LTS"}, true, 0},
        {"multi-use in the pouch, both hands empty", ClientWith({MultiUseYp}, {}, Empty, Empty), true,
         {"*PTR 0", "*PTL 0", "*UTR", "*RTP", "*LTP"}, true, 1},
        {"thirtieth sack slot", [] {
             // The sack must hold at least 30 slots, or fill would drop index 29 and no potion
             // would be found. The expected "*STL 29" shows that slot indices are zero-based.
             std::vector<ItemCode> sack(30, Sword);
             sack[29] = Yp;
             return ClientWith({}, sack, Sword, Empty);
         }(),
         true, {"*STL 29", "*UTL"}, false, 0},
    };
    for (const PlanCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Planning takes only the character and the park choice, so it can be checked without any
        // window system.
        const YpPlan plan = PlanAutoYP(c.client.character, c.parkLeft);
        // Every case has a potion, including the one with no free hand: there the command list is
        // empty but potionFound is still true. DrinkYouthPotion reports that case as NoFreeHand.
        EXPECT_TRUE(plan.potionFound);
        EXPECT_EQ(plan.commands, c.commands);
        EXPECT_EQ(plan.usedMulti, c.usedMulti);
        EXPECT_EQ(plan.youthPotionCount, c.count);
    }
    // Empty pouch and sack: no potion at all.
    EXPECT_FALSE(PlanAutoYP(ClientWith({}, {}, Empty, Empty).character, true).potionFound);
}

// Shortened pauses keep the tests fast. The focus test relies on its focusTimeout as a lower bound
// on how long the drink waits.
const TypingPauses Quick{std::chrono::milliseconds(50), std::chrono::milliseconds(5), std::chrono::milliseconds(1)};

TEST(AutoYP, TypesEachCommandThenEnterIntoTheClientsWindow)
{
    FakeWindowSystem windows;
    const auto window = windows.AddWindow(4321, "Drakkar");
    Client client = ClientWith({Empty, Yp, MultiUseYp}, {Yp2}, Empty, Sword);
    // A stale count that the drink must overwrite with the plan's count (3 for Yp and MultiUseYp
    // in the pouch plus Yp2 in the sack).
    client.character.youthPotionCount = 9;
    bool usedMulti = false;
    std::ostringstream out;
    EXPECT_EQ(DrinkYouthPotion(windows, client, true, &usedMulti, out, Quick), DrinkOutcome::Drank);
    // The player's focus is elsewhere (on our main window): the game's window is given it first.
    const std::string front = "front " + std::to_string(window);
    EXPECT_EQ(windows.log, (std::vector<std::string>{front, "type *PTR 1", "enter", "type *UTR", "enter"}));
    EXPECT_FALSE(usedMulti);
    EXPECT_EQ(client.character.youthPotionCount, 3);
    EXPECT_EQ(out.str(), "");
    // Each Enter sends what was typed, so no key is left waiting in the game's input line.
    EXPECT_EQ(client.keysInInput, 0u) << "every key entered";

    SCOPED_TRACE("the window holds the focus already");
    windows.log.clear();
    // The first drink cleared the flag because it moved items; setting it again stands for the
    // read that would follow.
    client.character.itemsReadWhole = true;
    EXPECT_EQ(DrinkYouthPotion(windows, client, true, &usedMulti, out, Quick), DrinkOutcome::Drank);
    // The first drink left the focus on the window, so this time no "front" step comes first.
    EXPECT_EQ(windows.log, (std::vector<std::string>{"type *PTR 1", "enter", "type *UTR", "enter"}));
}

TEST(AutoYP, MultiUsePotionIsReportedOnlyAfterTyping)
{
    FakeWindowSystem windows;
    windows.AddWindow(4321, "Drakkar");
    Client client = ClientWith({}, {Sword, Sword, Sword, Sword, Sword, Sword, Sword, MultiUseYp}, Sword, Empty);
    bool usedMulti = false;
    std::ostringstream out;
    EXPECT_EQ(DrinkYouthPotion(windows, client, true, &usedMulti, out, Quick), DrinkOutcome::Drank);
    EXPECT_TRUE(usedMulti);
    // The multi-use potion sits in sack slot 7, and this plan counts 0 for it, matching the
    // planning table.
    EXPECT_EQ(client.character.youthPotionCount, 0);
    // The "*LTS" after the use puts the multi-use potion back, and usedMulti is reported only
    // after this whole list has been typed.
    EXPECT_EQ(windows.log, (std::vector<std::string>{"front 4194305", "type *STL 7", "enter", "type *UTL", "enter",
                                                     "type *LTS", "enter"}));
}

TEST(AutoYP, FailsWithoutTypingWhenNothingCanBeDrunk)
{
    std::ostringstream out;
    {
        // findCalls stays 0, which shows the potion check runs before any window lookup.
        SCOPED_TRACE("no potion: no window lookup, count cleared");
        FakeWindowSystem windows;
        windows.AddWindow(4321, "Drakkar");
        Client client = ClientWith({}, {}, Empty, Empty);
        client.character.youthPotionCount = 4;
        bool usedMulti = false;
        EXPECT_EQ(DrinkYouthPotion(windows, client, true, &usedMulti, out, Quick), DrinkOutcome::NoPotion);
        EXPECT_EQ(windows.findCalls, 0);
        EXPECT_EQ(client.character.youthPotionCount, 0);
        EXPECT_TRUE(windows.log.empty());
    }
    {
        // No window is added, so the lookup fails. The count of 2 is stored before that failure.
        SCOPED_TRACE("no window: the count is written first");
        FakeWindowSystem windows;
        Client client = ClientWith({Yp, Yp}, {}, Empty, Empty);
        bool usedMulti = false;
        EXPECT_EQ(DrinkYouthPotion(windows, client, true, &usedMulti, out, Quick), DrinkOutcome::NoWindow);
        EXPECT_EQ(windows.findCalls, 1);
        EXPECT_EQ(client.character.youthPotionCount, 2);
        EXPECT_TRUE(windows.log.empty());
    }
    {
        SCOPED_TRACE("both hands full, belt full");
        FakeWindowSystem windows;
        windows.AddWindow(4321, "Drakkar");
        Client client = ClientWith({MultiUseYp}, {}, Sword, Sword);
        bool usedMulti = false;
        // parkLeft is false and the default belt is full, so neither hand can be freed.
        EXPECT_EQ(DrinkYouthPotion(windows, client, false, &usedMulti, out, Quick), DrinkOutcome::NoFreeHand);
        EXPECT_FALSE(usedMulti);
        EXPECT_TRUE(windows.log.empty());
    }
    // None of these three failures writes a line itself; NoDrinkLine supplies their text.
    EXPECT_EQ(out.str(), "");
}

TEST(AutoYP, TypesNothingWhenTheWindowCannotGetTheFocus)
{
    struct Case
    {
        const char* name;
        std::function<void(FakeWindowSystem&, platform::WindowHandle)> refuse;
        // Decides whether the refusal is set up before or after ClientWindow first finds the game
        // window.
        bool beforeLookup; // refused before the client's window was first looked up
    };
    // A minimised or hidden game keeps its window, but a window that is not viewable cannot hold
    // the focus.
    const auto minimise = [](FakeWindowSystem& w, platform::WindowHandle window) { w.minimised.insert(window); };
    const Case cases[] = {
        {"the window refuses the focus",
         [](FakeWindowSystem& w, platform::WindowHandle window) { w.refusesFocus.insert(window); }, false},
        {"the window found before is hidden now",
         [](FakeWindowSystem& w, platform::WindowHandle window) { w.unmapped.insert(window); }, false},
        {"the window found before is minimised now", minimise, false},
        {"the window was minimised before the first lookup", minimise, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        FakeWindowSystem windows;
        const auto window = windows.AddWindow(4321, "Drakkar");
        // The client's helper, above the game window and never shown: it gets nothing either.
        windows.unmapped.insert(windows.AddWindow(4321, "Default IME"));
        Client client = ClientWith({Yp}, {}, Empty, Sword);
        if (c.beforeLookup)
            c.refuse(windows, window);
        ASSERT_EQ(ClientWindow(windows, client), window);
        if (!c.beforeLookup)
            c.refuse(windows, window);
        bool usedMulti = false;
        std::ostringstream out;
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(DrinkYouthPotion(windows, client, true, &usedMulti, out, Quick), DrinkOutcome::NoFocus);
        // The drink gives up only after waiting the whole focus timeout.
        EXPECT_GE(std::chrono::steady_clock::now() - start, Quick.focusTimeout);
        EXPECT_TRUE(client.character.itemsReadWhole) << "nothing was moved";
        // The window was brought to the front but nothing was typed.
        EXPECT_EQ(windows.log, (std::vector<std::string>{"front " + std::to_string(window)}));
        EXPECT_EQ(out.str(), "Auto YP for Bob (process 4321) stopped: its window did not get the keyboard focus\n");
        // Only ClientWindow's lookup is counted: DrinkYouthPotion reuses the window it found and
        // does not search again.
        EXPECT_EQ(windows.findCalls, 1);
    }
}

// Records when each command is entered.
class TimedWindows : public FakeWindowSystem
{
public:
    void PressEnter() override
    {
        FakeWindowSystem::PressEnter();
        // The time is taken after the base Enter, so it marks the moment each command is entered.
        enteredAt.push_back(std::chrono::steady_clock::now());
    }
    std::vector<std::chrono::steady_clock::time_point> enteredAt;
};

// Another program grabs the keyboard after a number of commands.
class GrabbedWindows : public FakeWindowSystem
{
public:
    void PressEnter() override
    {
        FakeWindowSystem::PressEnter();
        // grabbedAfter defaults to -1, and entered only counts upward from 0, so by default the
        // grab never happens.
        if (++entered == grabbedAfter)
            keyboardGrabbed = true;
    }
    int entered = 0;
    int grabbedAfter = -1;
};

// A screen locker or an open menu holds the keyboard: every key would go to it.
TEST(AutoYP, TypesNothingWhileAnotherProgramHoldsTheKeyboard)
{
    GrabbedWindows windows;
    windows.AddWindow(4321, "Drakkar");
    windows.keyboardGrabbed = true;
    Client client = ClientWith({Yp}, {}, Empty, Sword);
    bool usedMulti = false;
    std::ostringstream out;
    EXPECT_EQ(DrinkYouthPotion(windows, client, true, &usedMulti, out, Quick), DrinkOutcome::Stopped);
    // The grab is checked before the window is brought to the front, so the log stays empty.
    EXPECT_TRUE(windows.log.empty()) << "not even raised over the grabbing program";
    EXPECT_FALSE(usedMulti);
    EXPECT_EQ(out.str(), "Auto YP for Bob (process 4321) stopped: another program holds the keyboard\n");
}

TEST(AutoYP, AGrabTakenPartWayStopsTheListAndSaysWhatWasTyped)
{
    GrabbedWindows windows;
    windows.AddWindow(4321, "Drakkar");
    // The grab starts after the second Enter, once "*RTB" and "*PTR 2" are both in; "*UTR" is
    // never typed.
    windows.grabbedAfter = 2;
    // The free belt slot is index 1, hence "*BTR 1" in the kept list.
    Client client = ClientWith({Empty, Empty, Yp}, {}, Sword, Sword, {Sword, Empty});
    bool usedMulti = false;
    std::ostringstream out;
    EXPECT_EQ(DrinkYouthPotion(windows, client, false, &usedMulti, out, Quick), DrinkOutcome::StoppedPartWay);
    EXPECT_EQ(windows.log, (std::vector<std::string>{"front 4194305", "type *RTB", "enter", "type *PTR 2", "enter"}));
    EXPECT_EQ(out.str(),
              "Auto YP for Bob (process 4321) stopped after typing *RTB, *PTR 2: another program holds the keyboard\n");
    // Kept to be finished: where it stopped, and why.
    const PartDrink& part = client.character.partDrink;
    EXPECT_TRUE(part.pending);
    EXPECT_EQ(part.commands, (std::vector<std::string>{"*RTB", "*PTR 2", "*UTR", "*BTR 1"}));
    // at is the index of the first command not typed, which equals the two commands entered. orAt
    // is empty because both Enters happened while the window held the focus.
    EXPECT_EQ(part.at, 2u);
    EXPECT_EQ(part.orAt, std::nullopt);
    EXPECT_TRUE(part.byGrab);
    EXPECT_EQ(part.start.rightHand, Sword);
    // start is a snapshot of the codes before the list ran, kept so the drink can be finished
    // later.
    EXPECT_EQ(part.start.pouch[2], Yp);

    // The list has moved items: nothing more is planned from the codes as stored, even once the
    // grab is gone, until a read finds them again.
    windows.keyboardGrabbed = false;
    windows.grabbedAfter = -1;
    windows.log.clear();
    // The first drink cleared itemsReadWhole, so even with no grab and a partDrink pending nothing
    // is typed until a read.
    EXPECT_EQ(DrinkYouthPotion(windows, client, false, &usedMulti, out, Quick), DrinkOutcome::ItemsNotRead);
    EXPECT_TRUE(windows.log.empty());
}

TEST(AutoYP, PausesAHundredMillisecondsAfterEachCommand)
{
    TimedWindows windows;
    windows.AddWindow(4321, "Drakkar");
    Client client = ClientWith({Empty, Empty, Yp}, {}, Sword, Sword, {Sword, Empty});
    bool usedMulti = false;
    std::ostringstream out;
    // No pauses argument is passed, so the default 100 ms pause is what gets measured here.
    ASSERT_EQ(DrinkYouthPotion(windows, client, false, &usedMulti, out), DrinkOutcome::Drank);
    // Four commands, so four Enters: park right, take, use, and take back from belt slot 1.
    ASSERT_EQ(windows.enteredAt.size(), 4u);
    for (std::size_t i = 1; i < windows.enteredAt.size(); ++i)
        EXPECT_GE(windows.enteredAt[i] - windows.enteredAt[i - 1], std::chrono::milliseconds(100));
    EXPECT_EQ(windows.log, (std::vector<std::string>{"front 4194305", "type *RTB", "enter", "type *PTR 2", "enter",
                                                     "type *UTR", "enter", "type *BTR 1", "enter"}));
}

// A key goes wherever the focus is when the X server takes it: the focus is checked before each
// command and before and after every key, Enter and the BackSpaces that erase what an earlier list
// left too. At the first check that fails typing stops, and the line says what the game was left
// with, and which key may have reached another window.
TEST(AutoYP, StopsAtTheFirstKeyThatMayGoElsewhere)
{
    const std::string lost = "Auto YP for Bob (process 4321) stopped after typing ";
    const struct
    {
        const char* name;
        // Number of typed keys after which the fake moves the focus away; -1 means never. Counting
        // for the first case: "*RTB" is 4 keys and "*P" 2 more, which makes 6.
        int keysBeforeTheFocusMoves;
        int entersBeforeTheFocusMoves;
        std::vector<std::string> log;
        std::string line;
        // For the Enter case this is 6, the length of "*PTR 2". The program cannot tell whether
        // that Enter reached the game, so it counts those keys as possibly still in the input
        // line.
        std::size_t keysInInput; // left unsent, as far as the program can tell
        // Index of the command being typed when typing stopped. orAt is the other possible index
        // when an Enter may or may not have landed (1 or 2 in the last case).
        std::size_t at;
        std::optional<std::size_t> orAt;
    } cases[] = {
        {"as a key of the second command is typed", 6, -1, {"type *RTB", "enter", "type *P"},
         lost + "*RTB, then \"*P\" of *PTR 2: its window lost the keyboard focus as \"P\" was typed, which may "
                "have reached another window\n",
         2, 1, std::nullopt},
        {"as the first command's last key is typed", 4, -1, {"type *RTB"},
         lost + "\"*RTB\" without its Enter: its window lost the keyboard focus as \"B\" was typed, which may have "
                "reached another window\n",
         4, 0, std::nullopt},
        {"as the first key is typed", 1, -1, {"type *"},
         lost + "\"*\" of *RTB: its window lost the keyboard focus as \"*\" was typed, which may have reached "
                "another window\n",
         1, 0, std::nullopt},
        {"as the second command is entered", -1, 2, {"type *RTB", "enter", "type *PTR 2", "enter"},
         lost + "*RTB, then *PTR 2 and its Enter: its window lost the keyboard focus as the Enter was pressed, which "
                "may have reached another window\n",
         6, 1, 2},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        FakeWindowSystem windows;
        const auto window = windows.AddWindow(4321, "Drakkar");
        // The window holds the focus from the start, so no case logs a "front" step.
        windows.Focus(window);
        windows.focusMovesAfterKeys = c.keysBeforeTheFocusMoves;
        windows.focusMovesAfterEnters = c.entersBeforeTheFocusMoves;
        Client client = ClientWith({Empty, Empty, Yp}, {}, Sword, Sword, {Sword, Empty});
        bool usedMulti = false;
        std::ostringstream out;
        EXPECT_EQ(DrinkYouthPotion(windows, client, false, &usedMulti, out, Quick), DrinkOutcome::StoppedPartWay);
        EXPECT_EQ(windows.log, c.log);
        EXPECT_EQ(out.str(), c.line);
        EXPECT_FALSE(client.character.itemsReadWhole) << "the list has moved items";
        EXPECT_EQ(client.keysInInput, c.keysInInput);
        EXPECT_EQ(client.character.partDrink.at, c.at);
        EXPECT_EQ(client.character.partDrink.orAt, c.orAt);
        // A lost focus is not a grab, so byGrab stays false, unlike the grab test above.
        EXPECT_FALSE(client.character.partDrink.byGrab);
    }
}

// The game keeps what was typed without an Enter: before anything else is typed into the client,
// a BackSpace for each key the program left there, or "*PT" would run into "*PTR 0".
TEST(AutoYP, ErasesWhatAStoppedListLeftBeforeTypingAgain)
{
    FakeWindowSystem windows;
    const auto window = windows.AddWindow(4321, "Drakkar");
    windows.Focus(window);
    // The focus leaves after three keys, so "*PT" is left in the game's input line without an
    // Enter.
    windows.focusMovesAfterKeys = 3;
    Client client = ClientWith({Yp}, {}, Empty, Sword);
    bool usedMulti = false;
    std::ostringstream out;
    ASSERT_EQ(DrinkYouthPotion(windows, client, true, &usedMulti, out, Quick), DrinkOutcome::StoppedPartWay);
    ASSERT_EQ(windows.log, (std::vector<std::string>{"type *PT"}));
    ASSERT_EQ(client.keysInInput, 3u);

    // The next list, once the window holds the focus again: the keys left first, then the list.
    windows.log.clear();
    // Clearing the fake's flag gives the focus back to the window.
    windows.focusElsewhere = false;
    windows.focusMovesAfterKeys = -1;
    // Without clearing partDrink and setting itemsReadWhole, the drink would stop with
    // ItemsNotRead; these two lines stand for a fresh read.
    client.character.partDrink = PartDrink{};
    client.character.itemsReadWhole = true;
    EXPECT_EQ(DrinkYouthPotion(windows, client, true, &usedMulti, out, Quick), DrinkOutcome::Drank);
    // Three BackSpaces, one for each of the three keys left behind, come before the first command.
    EXPECT_EQ(windows.log, (std::vector<std::string>{"backspace", "backspace", "backspace", "type *PTR 0", "enter",
                                                     "type *UTR", "enter"}));
    EXPECT_EQ(client.keysInInput, 0u);
}

// The erasing is typing like any other: it stops when the focus goes, and what it could not
// erase waits for the next list.
TEST(AutoYP, ErasingStopsWhenTheFocusGoes)
{
    class LosesFocusAtTheSecondBackSpace : public FakeWindowSystem
    {
    public:
        void PressBackSpace() override
        {
            FakeWindowSystem::PressBackSpace();
            // The focus moves only after the second BackSpace has been pressed, so that key may
            // have gone to another window.
            if (++backSpaces == 2)
                focusElsewhere = true;
        }
        int backSpaces = 0;
    };
    LosesFocusAtTheSecondBackSpace windows;
    windows.Focus(windows.AddWindow(4321, "Drakkar"));
    Client client = ClientWith({Yp}, {}, Empty, Sword);
    // Three keys are left over from an earlier list that the drink must erase before it types
    // anything.
    client.keysInInput = 3;
    bool usedMulti = false;
    std::ostringstream out;
    // The outcome is NoFocus, not StoppedPartWay, because the focus was lost during the erasing
    // and no command of the list was typed.
    EXPECT_EQ(DrinkYouthPotion(windows, client, true, &usedMulti, out, Quick), DrinkOutcome::NoFocus)
        << "nothing of the list typed";
    EXPECT_EQ(windows.log, (std::vector<std::string>{"backspace", "backspace"}));
    // 3 minus the one BackSpace known to have reached the game. The second one is not subtracted
    // because it may have gone elsewhere.
    EXPECT_EQ(client.keysInInput, 2u) << "the second BackSpace may have gone elsewhere";
    // Erasing moves no items, so the codes still count as read whole and no partial drink is kept.
    EXPECT_TRUE(client.character.itemsReadWhole);
    EXPECT_FALSE(client.character.partDrink.pending);
    EXPECT_EQ(out.str(), "Auto YP for Bob (process 4321) stopped: its window lost the keyboard focus as the keys an "
                         "earlier list left were erased, which may have reached another window\n");
}

// A drink typed moves the potion: until the next read the codes as stored are not the game's,
// and a second drink planned from them would take a potion that is gone.
TEST(AutoYP, ADrinkLeavesTheItemsUnreadUntilTheNextRead)
{
    FakeWindowSystem windows;
    windows.AddWindow(4321, "Drakkar");
    // Two potions are stored, yet the second drink is still refused: after the first list the
    // stored codes are no longer trusted.
    Client client = ClientWith({Yp, Yp}, {}, Empty, Sword);
    bool usedMulti = false;
    std::ostringstream out;
    ASSERT_EQ(DrinkYouthPotion(windows, client, true, &usedMulti, out, Quick), DrinkOutcome::Drank);
    windows.log.clear();
    EXPECT_EQ(DrinkYouthPotion(windows, client, true, &usedMulti, out, Quick), DrinkOutcome::ItemsNotRead);
    EXPECT_TRUE(windows.log.empty());
}

// Codes that did not all arrive in one complete reading (a hand or slot whose read failed keeps
// the code of an earlier read, a logged-out character's are stale) are planned from by nothing:
// a hand kept full or free from before could make Auto YP put a potion into a full hand.
TEST(AutoYP, PlansNothingFromItemsThatWereNotReadWhole)
{
    FakeWindowSystem windows;
    windows.AddWindow(4321, "Drakkar");
    Client client = ClientWith({Yp}, {}, Empty, Sword);
    // Stands for a read that did not complete, for example one hand whose read failed.
    client.character.itemsReadWhole = false;
    client.character.youthPotionCount = 7;
    bool usedMulti = false;
    std::ostringstream out;
    // The check comes before planning, window lookup and counting, so findCalls stays 0 and the
    // count stays 7.
    EXPECT_EQ(DrinkYouthPotion(windows, client, true, &usedMulti, out, Quick), DrinkOutcome::ItemsNotRead);
    EXPECT_TRUE(windows.log.empty());
    EXPECT_EQ(windows.findCalls, 0);
    EXPECT_EQ(client.character.youthPotionCount, 7) << "nothing was counted";
    EXPECT_EQ(out.str(), "");
}

TEST(AutoYP, EveryDrinkNotMadeIsSaidOnceWithItsReason)
{
    // Only the name and pid matter here; the lines do not depend on the items.
    const Client client = ClientWith({}, {}, Empty, Empty);
    const struct
    {
        DrinkOutcome outcome;
        // nullopt means no line: nothing to say for Drank or Off, and for NoFocus, Stopped and
        // StoppedPartWay the typing has already written its own line.
        std::optional<std::string> line;
    } cases[] = {
        {DrinkOutcome::Drank, std::nullopt},
        {DrinkOutcome::Off, std::nullopt},
        {DrinkOutcome::NotLoggedIn, "Auto YP for Bob (process 4321): its character is not logged in; nothing typed"},
        {DrinkOutcome::ItemsNotRead,
         "Auto YP for Bob (process 4321): its pouch, sack, belt and hands were not all read; nothing typed"},
        {DrinkOutcome::NoPotion, "Auto YP for Bob (process 4321): no youth potion in the pouch or sack"},
        {DrinkOutcome::NoFreeHand, "Auto YP for Bob (process 4321): both hands are full and the belt has no free slot"},
        {DrinkOutcome::NoWindow, "Auto YP for Bob (process 4321): no game window to type into"},
        {DrinkOutcome::NoFocus, std::nullopt},        // typing said why
        {DrinkOutcome::Stopped, std::nullopt},
        {DrinkOutcome::StoppedPartWay, std::nullopt}, // and what it typed
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.outcome));
        EXPECT_EQ(NoDrinkLine(client, c.outcome), c.line);
    }
    // The line for a drink that waits until the pouch, sack, belt and hands are read.
    EXPECT_EQ(DrinkWaitsLine(client),
              "Auto YP for Bob (process 4321) waits until its pouch, sack, belt and hands are read");
    // The line for a drink that waits until its window can take the keyboard focus.
    EXPECT_EQ(DrinkWaitsForFocusLine(client),
              "Auto YP for Bob (process 4321) waits until its window can take the keyboard focus");
}

} // namespace
