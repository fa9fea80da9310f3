/*
 * Tests the model of Auto YP's part-finished drinks. AfterCommand models one command acting on a
 * DrinkItems snapshot, and ItemsMatch compares two snapshots. PlanPartDrinkFinish decides from a
 * fresh read of the items which commands of a stopped list remain, and FinishPartDrink types them
 * into the focused window of a FakeWindowSystem and reports a DrinkOutcome. The later tests share
 * one path: a Client built by ClientHolding carries the pending PartDrink, the read items and
 * itemsReadWhole, and the finish updates that state and keysInInput.
 */
#include "client/PartDrink.hpp"

#include "client/AutoYP.hpp"
#include "fakes/FakeWindowSystem.hpp"

#include <gtest/gtest.h>

#include <sstream>

// Found by GoogleTest next to the type: failures print the items.
void PrintTo(const DrinkItems& items, std::ostream* out)
{
    // Unordered containers print in braces and ordered ones in brackets, so a failure shows
    // whether slot order took part in the comparison.
    const auto codes = [out](const char* name, const std::vector<ItemCode>& list, bool orderUnknown) {
        *out << ' ' << name << (orderUnknown ? "{" : "[");
        for (ItemCode code : list)
            *out << ' ' << code;
        *out << (orderUnknown ? " }" : " ]");
    };
    *out << "R " << items.rightHand << " L " << items.leftHand;
    codes("pouch", items.pouch, items.pouchOrderUnknown);
    // The belt is always printed as ordered.
    codes("belt", items.belt, false);
    codes("sack", items.sack, items.sackOrderUnknown);
}

namespace {

constexpr ItemCode Yp = 0x785C;
constexpr ItemCode Sword = 100;
constexpr ItemCode Shield = 101;
// E marks an empty hand or slot in every table below; Sword and Shield stand for ordinary held
// items.
constexpr ItemCode E = EmptyItemCode;

// Builds a snapshot with the order-unknown flags left as DrinkItems sets them by default; the sack
// defaults to {Sword, E, E} so most rows need not name it.
DrinkItems Items(ItemCode right, ItemCode left, std::vector<ItemCode> pouch, std::vector<ItemCode> belt,
                 std::vector<ItemCode> sack = {Sword, E, E})
{
    DrinkItems items;
    items.rightHand = right;
    items.leftHand = left;
    items.pouch = std::move(pouch);
    items.belt = std::move(belt);
    items.sack = std::move(sack);
    return items;
}

// Our model of what the game does with each of Auto YP's commands.
TEST(PartDrink, EachCommandMovesItsItem)
{
    // The pouch holds an empty slot, a Yp at 1 and a MultiUseYp at 2, so slot indices in the
    // commands pick known items.
    const std::vector<ItemCode> pouch = {E, Yp, MultiUseYp};
    const std::vector<ItemCode> belt = {Sword, E, E};
    const auto sackOrderUnknown = [](DrinkItems items) {
        items.sackOrderUnknown = true;
        return items;
    };
    const auto pouchOrderUnknown = [](DrinkItems items) {
        items.pouchOrderUnknown = true;
        return items;
    };
    // Each row gives a command, the items before and the expected items after. For example, *RTB
    // parks the right hand's Shield in the belt's first empty slot, giving {Sword, Shield, E}.
    // *UTR empties a hand holding Yp, while *UTL leaves MultiUseYp in place. Putting an item into
    // the sack or pouch marks that container order-unknown, and *LTP into a full pouch changes
    // nothing. A take into a full hand, an out-of-range or non-numeric slot and an unknown command
    // also change nothing.
    const struct
    {
        const char* command;
        DrinkItems before;
        DrinkItems after;
    } cases[] = {
        {"*RTB", Items(Shield, Sword, pouch, belt), Items(E, Sword, pouch, {Sword, Shield, E})},
        {"*LTB", Items(Shield, Sword, pouch, belt), Items(Shield, E, pouch, {Sword, Sword, E})},
        {"*PTL 1", Items(Shield, E, pouch, belt), Items(Shield, Yp, {E, E, MultiUseYp}, belt)},
        {"*PTR 2", Items(E, Sword, pouch, belt), Items(MultiUseYp, Sword, {E, Yp, E}, belt)},
        {"*PTL 1 into a full hand", Items(Shield, Sword, pouch, belt), Items(Shield, Sword, pouch, belt)},
        {"*STR 0", Items(E, Sword, pouch, belt), Items(Sword, Sword, pouch, belt, {E, E, E})},
        {"*UTR", Items(Yp, Sword, pouch, belt), Items(E, Sword, pouch, belt)},
        {"*UTL", Items(Sword, MultiUseYp, pouch, belt), Items(Sword, MultiUseYp, pouch, belt)},
        {"*RTS", Items(MultiUseYp, Sword, pouch, belt),
         sackOrderUnknown(Items(E, Sword, pouch, belt, {Sword, MultiUseYp, E}))},
        {"*LTP", Items(Sword, MultiUseYp, {Yp, Yp, Yp}, belt), Items(Sword, MultiUseYp, {Yp, Yp, Yp}, belt)},
        {"*LTP", Items(Sword, MultiUseYp, {Yp, E, Yp}, belt),
         pouchOrderUnknown(Items(Sword, E, {Yp, MultiUseYp, Yp}, belt))},
        {"*BTR 0", Items(E, Sword, pouch, belt), Items(Sword, Sword, pouch, {E, E, E})},
        {"*BTL 9", Items(Sword, E, pouch, belt), Items(Sword, E, pouch, belt)},
        {"*XTZ", Items(Sword, E, pouch, belt), Items(Sword, E, pouch, belt)},
        {"*PTR x", Items(E, Sword, pouch, belt), Items(E, Sword, pouch, belt)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.command);
        // Cuts the label at " into" so the full-hand row sends plain *PTL 1; labels without it
        // pass through whole, since find then returns npos.
        const std::string command = std::string(c.command).substr(0, std::string(c.command).find(" into"));
        EXPECT_EQ(AfterCommand(c.before, command), c.after);
    }
}

TEST(PartDrink, AContainerAnItemWasPutBackIntoIsComparedByItsCodesOnly)
{
    DrinkItems expected = Items(E, Sword, {Yp, E, E}, {E, E});
    EXPECT_FALSE(ItemsMatch(expected, Items(E, Sword, {E, Yp, E}, {E, E})));
    // With the flag set, the pouch counts as the same codes in any slots, so {Yp, E, E} matches
    // {E, Yp, E}; an extra Yp or a different belt still fails.
    expected.pouchOrderUnknown = true;
    EXPECT_TRUE(ItemsMatch(expected, Items(E, Sword, {E, Yp, E}, {E, E})));
    EXPECT_FALSE(ItemsMatch(expected, Items(E, Sword, {E, Yp, Yp}, {E, E})));
    EXPECT_FALSE(ItemsMatch(expected, Items(E, Sword, {E, Yp, E}, {E, Sword})));
}

// Builds a pending PartDrink: at is where the list surely stopped, and orAt, when given, is the
// later point reached if an unsure Enter did land in the game.
PartDrink Part(std::vector<std::string> commands, DrinkItems start, std::size_t at,
               std::optional<std::size_t> orAt = std::nullopt)
{
    PartDrink part;
    part.pending = true;
    part.commands = std::move(commands);
    part.start = std::move(start);
    part.at = at;
    part.orAt = orAt;
    return part;
}

TEST(PartDrink, WhatIsLeftIsTypedFromWhereTheReadShowsTheListStopped)
{
    using Kind = PartDrinkFinish::Kind;
    const std::vector<ItemCode> belt = {Sword, E};
    // Both hands full: the right one's item parked on the belt, the potion taken, used, the item
    // taken back.
    const std::vector<std::string> parking = {"*RTB", "*PTR 2", "*UTR", "*BTR 1"};
    const DrinkItems full = Items(Shield, Sword, {E, E, Yp}, belt);
    const DrinkItems parked = Items(E, Sword, {E, E, Yp}, {Sword, Shield});
    const DrinkItems taken = Items(Yp, Sword, {E, E, E}, {Sword, Shield});
    const DrinkItems used = Items(E, Sword, {E, E, E}, {Sword, Shield});
    // The multi-use potion taken from the pouch into the free left hand, used, put back.
    const std::vector<std::string> multi = {"*PTL 0", "*UTL", "*LTP"};
    const DrinkItems multiStart = Items(Shield, E, {MultiUseYp, E, E}, belt);
    const DrinkItems multiTaken = Items(Shield, MultiUseYp, {E, E, E}, belt);
    const DrinkItems multiBackElsewhere = Items(Shield, E, {E, E, MultiUseYp}, belt);
    // Both hands free: the list takes the potion into both, and the second take finds nothing.
    const std::vector<std::string> bothFree = {"*PTR 0", "*PTL 0", "*UTR"};
    const DrinkItems freeStart = Items(E, E, {Yp, E, E}, belt);
    const DrinkItems freeTaken = Items(Yp, E, {E, E, E}, belt);
    // Each row names a stopped list, the read items and the expected plan. The read is held
    // against the items expected after each command, from the start up to at, or up to orAt when
    // it is given. With at 2, a read equal to taken (the state after two commands) types from 2,
    // and a read equal to full types the whole list again. used, which is reached only after three
    // commands, matches none. Two candidate points whose items look alike give Unsure, unless only
    // a take that found nothing lies between them, as in bothFree, where the later point is kept.
    const struct
    {
        const char* what;
        PartDrink part;
        DrinkItems read;
        Kind kind;
        std::size_t from;
        std::vector<std::string> rest;
    } cases[] = {
        {"stopped after the take: the potion is used, the item taken back", Part(parking, full, 2), taken,
         Kind::TypeRest, 2, {"*UTR", "*BTR 1"}},
        {"the game took none of it: the whole list again", Part(parking, full, 2), full, Kind::TypeRest, 0, parking},
        {"the items moved otherwise", Part(parking, full, 2), Items(E, Sword, {E, E, E}, belt), Kind::NoMatch, 0, {}},
        {"the potion gone from the hand meanwhile", Part(parking, full, 2), used, Kind::NoMatch, 0, {}},
        {"the take's Enter may have gone elsewhere, and did", Part(parking, full, 1, 2), parked, Kind::TypeRest, 1,
         {"*PTR 2", "*UTR", "*BTR 1"}},
        {"the take's Enter may have gone elsewhere, and reached the game", Part(parking, full, 1, 2), taken,
         Kind::TypeRest, 2, {"*UTR", "*BTR 1"}},
        {"stopped within the last command: only the take-back is left", Part(parking, full, 3), used,
         Kind::TypeRest, 3, {"*BTR 1"}},
        {"the last Enter reached the game after all: the list is through", Part(parking, full, 3, 4),
         Items(Shield, Sword, {E, E, E}, belt), Kind::TypeRest, 4, {}},
        {"the multi-use potion in the hand: whether it was used cannot be told", Part(multi, multiStart, 1, 2),
         multiTaken, Kind::Unsure, 0, {}},
        {"the multi-use potion taken, its use surely not typed", Part(multi, multiStart, 1), multiTaken,
         Kind::TypeRest, 1, {"*UTL", "*LTP"}},
        {"put back into another pouch slot", Part(multi, multiStart, 2, 3), multiBackElsewhere, Kind::TypeRest, 3,
         {}},
        {"a take that finds nothing lies between the two points", Part(bothFree, freeStart, 1, 2), freeTaken,
         Kind::TypeRest, 2, {"*UTR"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const PartDrinkFinish finish = PlanPartDrinkFinish(c.part, c.read);
        EXPECT_EQ(finish.kind, c.kind);
        // Only a TypeRest plan carries a start index and commands to type, so the other kinds
        // check the kind alone.
        if (c.kind != Kind::TypeRest)
            continue;
        EXPECT_EQ(finish.from, c.from);
        EXPECT_EQ(finish.commands, c.rest);
    }
}

constexpr std::uint32_t ProcessId = 4321;

// Writes the items into the character slot by slot, so each container must have at least as many
// slots as the snapshot lists. It then marks the items as read whole and attaches the pending
// part.
Client ClientHolding(const PartDrink& part, const DrinkItems& items)
{
    Client client = MakeClient(ProcessId);
    client.character.displayName = "Bob";
    client.character.name = "Bob";
    client.character.rightHand.code = items.rightHand;
    client.character.leftHand.code = items.leftHand;
    for (std::size_t i = 0; i < items.pouch.size(); ++i)
        client.character.pouch[i].code = items.pouch[i];
    for (std::size_t i = 0; i < items.belt.size(); ++i)
        client.character.belt[i].code = items.belt[i];
    for (std::size_t i = 0; i < items.sack.size(); ++i)
        client.character.sack[i].code = items.sack[i];
    client.character.itemsReadWhole = true;
    client.character.partDrink = part;
    return client;
}

// Short pauses keep the typing tests fast; the meaning of each of the three durations is set by
// TypingPauses.
const TypingPauses Quick{std::chrono::milliseconds(50), std::chrono::milliseconds(5), std::chrono::milliseconds(1)};

TEST(PartDrink, FinishingTypesWhatIsLeftAndSaysSo)
{
    FakeWindowSystem windows;
    windows.Focus(windows.AddWindow(ProcessId, "Drakkar"));
    Client client = MakeClient(ProcessId);
    // start is read back through DrinkItemsOf rather than built with Items, so it has the form
    // that function gives for a character.
    const DrinkItems start = DrinkItemsOf(ClientHolding({}, Items(Shield, E, {Yp}, {Sword})).character);
    DrinkItems taken = start;
    taken.leftHand = Yp;
    taken.pouch[0] = E;
    client = ClientHolding(Part({"*PTL 0", "*UTL"}, start, 1), taken);
    std::ostringstream out;
    // The read shows the take done and at is 1, so only *UTL is left: it is typed and entered, and
    // the line names the command the list stopped after.
    EXPECT_EQ(FinishPartDrink(windows, client, out, Quick), DrinkOutcome::Drank);
    EXPECT_EQ(windows.log, (std::vector<std::string>{"type *UTL", "enter"}));
    EXPECT_EQ(out.str(), "Auto YP for Bob (process 4321) finishes the drink stopped after *PTL 0: *UTL\n");
    EXPECT_FALSE(client.character.partDrink.pending);
    EXPECT_FALSE(client.character.itemsReadWhole) << "the list moved items";
}

TEST(PartDrink, ADrinkTheItemsDoNotFitIsDroppedWithALine)
{
    FakeWindowSystem windows;
    windows.Focus(windows.AddWindow(ProcessId, "Drakkar"));
    const DrinkItems start = DrinkItemsOf(ClientHolding({}, Items(Shield, E, {Yp}, {Sword})).character);
    DrinkItems elsewhere = start;
    elsewhere.pouch[0] = E; // the potion is gone, and no hand holds it
    Client client = ClientHolding(Part({"*PTL 0", "*UTL"}, start, 1), elsewhere);
    std::ostringstream out;
    // The read matches no point of the list, so nothing is typed, the pending part is dropped and
    // the line is printed here once.
    EXPECT_EQ(FinishPartDrink(windows, client, out, Quick), DrinkOutcome::NotFinished);
    EXPECT_TRUE(windows.log.empty());
    EXPECT_EQ(out.str(), "Auto YP for Bob (process 4321): its pouch, sack, belt and hands show neither the start nor "
                         "the result of the drink stopped after *PTL 0; it is not finished, nothing typed\n");
    EXPECT_FALSE(client.character.partDrink.pending);
    EXPECT_EQ(NoDrinkLine(client, DrinkOutcome::NotFinished), std::nullopt) << "said already";
}

TEST(PartDrink, AFinishThatStopsAgainIsKeptFromWhereItStopped)
{
    FakeWindowSystem windows;
    windows.Focus(windows.AddWindow(ProcessId, "Drakkar"));
    // The fake moves focus after the first Enter, so the finish stops again right after typing
    // *PTR 2.
    windows.focusMovesAfterEnters = 1;
    const std::vector<std::string> list = {"*RTB", "*PTR 2", "*UTR", "*BTR 1"};
    const DrinkItems start = DrinkItemsOf(ClientHolding({}, Items(Shield, Sword, {E, E, Yp}, {Sword, E})).character);
    DrinkItems parked = AfterCommand(start, "*RTB");
    Client client = ClientHolding(Part(list, start, 1), parked);
    std::ostringstream out;
    EXPECT_EQ(FinishPartDrink(windows, client, out, Quick), DrinkOutcome::StoppedPartWay);
    EXPECT_EQ(windows.log, (std::vector<std::string>{"type *PTR 2", "enter"}));
    const PartDrink& part = client.character.partDrink;
    EXPECT_TRUE(part.pending);
    EXPECT_EQ(part.commands, list);
    EXPECT_EQ(part.at, 1u) << "the Enter may not have reached the game";
    EXPECT_EQ(part.orAt, 2u);
    // 6 is the length of *PTR 2, the keys that may still sit in the game's input line while its
    // Enter is unsure.
    EXPECT_EQ(client.keysInInput, 6u);
}

// The read shows the last command taken though its Enter was unsure: the list is through, and
// its keys are not left in the game's input line, so none is erased before the next list.
TEST(PartDrink, AListTheGameTookWholeLeavesNothingToErase)
{
    FakeWindowSystem windows;
    windows.Focus(windows.AddWindow(ProcessId, "Drakkar"));
    const DrinkItems start = DrinkItemsOf(ClientHolding({}, Items(Shield, E, {Yp}, {Sword})).character);
    DrinkItems used = start;
    used.pouch[0] = E;
    Client client = ClientHolding(Part({"*PTL 0", "*UTL"}, start, 1, 2), used);
    // 4 equals the length of *UTL, the command whose Enter was unsure.
    client.keysInInput = 4;
    std::ostringstream out;
    EXPECT_EQ(FinishPartDrink(windows, client, out, Quick), DrinkOutcome::Drank);
    EXPECT_TRUE(windows.log.empty());
    EXPECT_EQ(client.keysInInput, 0u);
    EXPECT_FALSE(client.character.partDrink.pending);
}

TEST(PartDrink, NothingIsFinishedFromItemsNotReadWhole)
{
    FakeWindowSystem windows;
    windows.Focus(windows.AddWindow(ProcessId, "Drakkar"));
    const DrinkItems start = DrinkItemsOf(ClientHolding({}, Items(Shield, E, {Yp}, {Sword})).character);
    Client client = ClientHolding(Part({"*PTL 0", "*UTL"}, start, 1), start);
    // Without a whole read there is nothing to match the list against, so the finish types nothing
    // and keeps the part pending for a later read.
    client.character.itemsReadWhole = false;
    std::ostringstream out;
    EXPECT_EQ(FinishPartDrink(windows, client, out, Quick), DrinkOutcome::ItemsNotRead);
    EXPECT_TRUE(windows.log.empty());
    EXPECT_TRUE(client.character.partDrink.pending);
    EXPECT_EQ(out.str(), "");
}

} // namespace
