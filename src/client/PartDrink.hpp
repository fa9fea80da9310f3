#pragma once

#include "client/ItemSlot.hpp"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// A drink whose command list stopped part-way (the window hidden or re-made between two
// commands, the focus taken, a keyboard grab): the potion may sit in a hand, an item parked on
// the belt. What is left of it is typed once a read shows where the list stopped.

// The codes a drink's commands move, as a read found them or as the commands would leave them.
struct DrinkItems
{
    ItemCode rightHand = EmptyItemCode;
    ItemCode leftHand = EmptyItemCode;
    std::vector<ItemCode> pouch;
    std::vector<ItemCode> sack;
    std::vector<ItemCode> belt;
    // An item was put back into the container: the game picks its slot, so only what the
    // container holds is known, not where.
    bool pouchOrderUnknown = false;
    bool sackOrderUnknown = false;

    bool operator==(const DrinkItems&) const = default;
};

// A list that stopped after typing some of its keys.
struct PartDrink
{
    bool pending = false;
    std::vector<std::string> commands; // the whole list, as planned
    DrinkItems start;                  // the items it was planned from
    // The game has taken the first `at` commands, or, when the Enter of the next one was pressed
    // as the focus moved (it may have reached another window), maybe the first `orAt`.
    std::size_t at = 0;
    std::optional<std::size_t> orAt;
    bool byGrab = false;        // it stopped because another program took the keyboard
    bool usedMulti = false;     // the potion is the multi-use one
    int youthPotionCount = 0;   // as the plan counted them
    std::string notice;         // shown once the drink is finished; empty for none
};

// How to go on with a part drink, given the items a read found now.
struct PartDrinkFinish
{
    enum class Kind
    {
        TypeRest,  // the read shows the start or where the list stopped: type `commands`
        NoMatch,   // it shows neither: something else moved the items
        Unsure,    // it fits more than one point of the list, which would type different things
    };
    Kind kind = Kind::NoMatch;
    std::size_t from = 0;              // the list's index `commands` start at
    std::vector<std::string> commands; // what is left; empty when the list is through
};

// The items as the game leaves them once it has taken one of Auto YP's commands. An unknown
// command, or one the items do not allow (a full hand to take into), changes nothing.
DrinkItems AfterCommand(DrinkItems items, const std::string& command);

// Whether a read's items are those expected, slot by slot, except in a container an item was put
// back into, whose codes only are compared.
bool ItemsMatch(const DrinkItems& expected, const DrinkItems& read);

// Where the part drink stands by the items read now, and what is left to type: from the start
// when the read shows nothing of the list taken, else from the point where it stopped. Two
// points the read cannot tell apart count as one when only commands that change nothing lie
// between them.
PartDrinkFinish PlanPartDrinkFinish(const PartDrink& part, const DrinkItems& now);
