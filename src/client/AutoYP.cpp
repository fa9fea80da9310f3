#include "client/AutoYP.hpp"

#include "client/ClientWindows.hpp"

#include <algorithm>
#include <ostream>
#include <thread>

namespace {

enum class Container
{
    Pouch,
    Sack
};

int FirstPotion(const std::vector<ItemSlot>& slots)
{
    for (std::size_t i = 0; i < slots.size(); ++i)
        if (IsYouthPotion(slots[i].code))
            return static_cast<int>(i);
    return -1;
}

int CountPotions(const std::vector<ItemSlot>& slots)
{
    return static_cast<int>(std::count_if(slots.begin(), slots.end(), [](const ItemSlot& s) { return IsYouthPotion(s.code); }));
}

} // namespace

std::string ClientName(const Client& client)
{
    const std::string& name = client.character.displayName;
    return (name.empty() ? std::string("a character") : name) + " (process " + std::to_string(client.processId) + ")";
}

bool IsYouthPotion(ItemCode code)
{
    return std::find(YpItemCodes.begin(), YpItemCodes.end(), code) != YpItemCodes.end();
}

YpPlan PlanAutoYP(const Character& character, bool parkLeftHand)
{
    YpPlan plan;
    Container container = Container::Pouch;
    int slot = FirstPotion(character.pouch);
    if (slot >= 0)
    {
        plan.youthPotionCount = CountPotions(character.pouch) + CountPotions(character.sack);
    }
    else
    {
        // Sack potions alone are not counted.
        container = Container::Sack;
        slot = FirstPotion(character.sack);
        plan.youthPotionCount = 0;
        if (slot < 0)
            return plan;
    }
    plan.potionFound = true;
    const ItemCode kind = (container == Container::Pouch ? character.pouch : character.sack)[static_cast<std::size_t>(slot)].code;

    const bool rightEmpty = character.rightHand.code == EmptyItemCode;
    const bool leftEmpty = character.leftHand.code == EmptyItemCode;
    bool rightFreed = false, leftFreed = false;
    int beltSlot = -1;
    std::vector<std::string>& commands = plan.commands;
    if (!rightEmpty && !leftEmpty)
    {
        for (std::size_t i = 0; i < character.belt.size(); ++i)
            if (character.belt[i].code == EmptyItemCode)
            {
                beltSlot = static_cast<int>(i);
                break;
            }
        if (beltSlot < 0)
            return plan; // no hand can hold the potion: nothing to type
        (parkLeftHand ? leftFreed : rightFreed) = true;
        commands.push_back(parkLeftHand ? "*LTB" : "*RTB");
    }
    const bool takeRight = rightEmpty || rightFreed;
    const bool takeLeft = leftEmpty || leftFreed;
    const std::string n = std::to_string(slot);
    const bool pouch = container == Container::Pouch;
    if (takeRight)
        commands.push_back((pouch ? "*PTR " : "*STR ") + n);
    if (takeLeft)
        commands.push_back((pouch ? "*PTL " : "*STL ") + n);
    commands.push_back(takeRight ? "*UTR" : "*UTL");
    if (kind == MultiUseYp)
    {
        plan.usedMulti = true;
        if (takeRight)
            commands.push_back(pouch ? "*RTP" : "*RTS");
        if (takeLeft)
            commands.push_back(pouch ? "*LTP" : "*LTS");
    }
    if (rightFreed)
        commands.push_back("*BTR " + std::to_string(beltSlot));
    if (leftFreed)
        commands.push_back("*BTL " + std::to_string(beltSlot));
    return plan;
}

TypingResult TypeCommandsInto(platform::WindowSystem& windows, platform::WindowHandle window,
                              const std::vector<std::string>& commands, const std::string& clientName,
                              std::size_t& keysInInput, std::ostream& out, const TypingPauses& pauses)
{
    TypingResult result;
    const auto stop = [&](TypingStop why, const std::string& reason) {
        result.stop = why;
        out << "Auto YP for " << clientName << " stopped";
        for (std::size_t i = 0; i < result.typed; ++i)
            out << (i == 0 ? " after typing " : ", ") << commands[i];
        if (result.keysOfNext > 0)
        {
            // What sits unsent in the game's input line, or was entered as the focus moved.
            const std::string& next = commands[result.typed];
            const char* lead = result.typed == 0 ? " after typing " : ", then ";
            if (result.enterUnsure)
                out << lead << next << " and its Enter";
            else
                out << lead << '"' << next.substr(0, std::min(result.keysOfNext, next.size())) << '"'
                    << (result.keysOfNext >= next.size() ? " without its Enter" : " of " + next);
        }
        out << ": " << reason << std::endl;
        return result;
    };
    const std::string grabbed = "another program holds the keyboard";
    const std::string focusLost = "its window lost the keyboard focus";
    // A key goes wherever the focus is when the X server takes it: the check before it narrows the
    // race, the check after it tells whether it may have gone elsewhere.
    const auto lostAs = [&](const std::string& what) {
        return focusLost + " as " + what + ", which may have reached another window";
    };
    for (const std::string& command : commands)
    {
        // A keyboard grab takes every key whatever has the focus (a screen locker would take
        // them as password attempts). Checked before the window is raised over it.
        if (windows.IsKeyboardGrabbedElsewhere())
            return stop(TypingStop::Grabbed, grabbed);
        // Keystrokes go wherever the focus is: type only into the client's own window.
        if (!windows.HasKeyboardFocus(window))
        {
            windows.BringToFront(window);
            const auto deadline = std::chrono::steady_clock::now() + pauses.focusTimeout;
            while (!windows.HasKeyboardFocus(window))
            {
                if (std::chrono::steady_clock::now() >= deadline)
                    return stop(TypingStop::NoFocus, "its window did not get the keyboard focus");
                std::this_thread::sleep_for(pauses.focusPoll);
            }
            if (windows.IsKeyboardGrabbedElsewhere()) // taken while we waited
                return stop(TypingStop::Grabbed, grabbed);
        }
        // What an earlier list left unsent would run into this command ("*PT*PTR 0").
        while (keysInInput > 0)
        {
            if (!windows.HasKeyboardFocus(window))
                return stop(TypingStop::FocusLost, focusLost + " while the keys an earlier list left were erased");
            windows.PressBackSpace();
            if (!windows.HasKeyboardFocus(window))
                return stop(TypingStop::FocusLost, lostAs("the keys an earlier list left were erased"));
            --keysInInput;
        }
        // Once a command is begun the focus is not taken back: a window manager that focused a
        // window shown meanwhile would get the rest of it. Every key, Enter too, is checked.
        for (char key : command)
        {
            if (!windows.HasKeyboardFocus(window))
                return stop(TypingStop::FocusLost, focusLost);
            windows.TypeText(std::string(1, key));
            ++result.keysOfNext;
            // Counted as in the line even when it may have gone elsewhere: one BackSpace too many
            // erases nothing.
            ++keysInInput;
            if (!windows.HasKeyboardFocus(window))
                return stop(TypingStop::FocusLost, lostAs(std::string{'"', key, '"'} + " was typed"));
        }
        if (!windows.HasKeyboardFocus(window))
            return stop(TypingStop::FocusLost, focusLost);
        windows.PressEnter();
        if (!windows.HasKeyboardFocus(window))
        {
            // The command may have been entered, or still wait in the line.
            result.enterUnsure = true;
            return stop(TypingStop::FocusLost, lostAs("the Enter was pressed"));
        }
        keysInInput = 0;
        ++result.typed;
        result.keysOfNext = 0;
        std::this_thread::sleep_for(pauses.afterCommand);
    }
    result.complete = true;
    return result;
}

DrinkItems DrinkItemsOf(const Character& character)
{
    DrinkItems items;
    items.rightHand = character.rightHand.code;
    items.leftHand = character.leftHand.code;
    for (const ItemSlot& slot : character.pouch)
        items.pouch.push_back(slot.code);
    for (const ItemSlot& slot : character.sack)
        items.sack.push_back(slot.code);
    for (const ItemSlot& slot : character.belt)
        items.belt.push_back(slot.code);
    return items;
}

namespace {

// What typing a list into the client left: nothing typed (why), the whole list, or part of it.
enum class ListTyped
{
    Whole,
    NoFocus,
    Stopped,
    PartWay,
};

struct ListTyping
{
    ListTyped how = ListTyped::Whole;
    TypingResult result;
};

ListTyping TypeList(platform::WindowSystem& windows, platform::WindowHandle window, Client& client,
                    const std::vector<std::string>& commands, std::ostream& out, const TypingPauses& pauses)
{
    ListTyping typing;
    typing.result = TypeCommandsInto(windows, window, commands, ClientName(client), client.keysInInput, out, pauses);
    const TypingResult& result = typing.result;
    // The list moved items (or some of them): the codes as stored are the game's no more.
    if (result.typed > 0 || result.keysOfNext > 0)
        client.character.itemsReadWhole = false;
    if (result.complete)
        typing.how = ListTyped::Whole;
    else if (result.typed > 0 || result.keysOfNext > 0)
        typing.how = ListTyped::PartWay;
    else
        typing.how = result.stop == TypingStop::Grabbed ? ListTyped::Stopped : ListTyped::NoFocus;
    return typing;
}

// Where a list stopped, as the read after it is matched against: `from` is the command the list
// typed began at.
void KeepWhereItStopped(PartDrink& part, std::size_t from, const TypingResult& result)
{
    part.at = from + result.typed;
    part.orAt = result.enterUnsure ? std::optional<std::size_t>(from + result.typed + 1) : std::nullopt;
    part.byGrab = result.stop == TypingStop::Grabbed;
}

std::string CommandList(const std::vector<std::string>& commands, std::size_t count)
{
    std::string text;
    for (std::size_t i = 0; i < count && i < commands.size(); ++i)
        text += (i == 0 ? "" : ", ") + commands[i];
    return text;
}

// What the game may have taken of a part drink, as the lines say it.
std::string StoppedAfter(const PartDrink& part)
{
    if (part.orAt)
        return CommandList(part.commands, *part.orAt) + (*part.orAt > 1 ? " (the last one's" : " (its") +
               " Enter unsure)";
    const std::string text = CommandList(part.commands, part.at);
    return text.empty() ? "its first keys" : text;
}

} // namespace

DrinkOutcome DrinkYouthPotion(platform::WindowSystem& windows, Client& client, bool parkLeftHand, bool* usedMulti,
                              std::ostream& out, const TypingPauses& pauses)
{
    // A process that could not be read at all says nothing of what it carries now.
    if (client.unreadable)
        return DrinkOutcome::ItemsNotRead;
    // A code that failed to arrive, or one kept from an earlier read, could name a potion that is
    // gone or a hand that is not free: the commands would move the wrong items.
    if (!client.character.itemsReadWhole)
        return DrinkOutcome::ItemsNotRead;
    const YpPlan plan = PlanAutoYP(client.character, parkLeftHand);
    if (!plan.potionFound)
    {
        client.character.youthPotionCount = 0;
        return DrinkOutcome::NoPotion;
    }
    client.character.youthPotionCount = plan.youthPotionCount;
    const platform::WindowHandle window = ClientWindow(windows, client);
    if (window == 0)
        return DrinkOutcome::NoWindow;
    // Both hands full and no room on the belt: nothing can be drunk.
    if (plan.commands.empty())
        return DrinkOutcome::NoFreeHand;
    const DrinkItems start = DrinkItemsOf(client.character);
    const ListTyping typing = TypeList(windows, window, client, plan.commands, out, pauses);
    switch (typing.how)
    {
    case ListTyped::NoFocus: return DrinkOutcome::NoFocus;
    case ListTyped::Stopped: return DrinkOutcome::Stopped;
    case ListTyped::PartWay:
    {
        PartDrink& part = client.character.partDrink;
        part = PartDrink{};
        part.pending = true;
        part.commands = plan.commands;
        part.start = start;
        KeepWhereItStopped(part, 0, typing.result);
        part.usedMulti = plan.usedMulti;
        part.youthPotionCount = plan.youthPotionCount;
        return DrinkOutcome::StoppedPartWay;
    }
    case ListTyped::Whole: break;
    }
    if (plan.usedMulti && usedMulti != nullptr)
        *usedMulti = true;
    return DrinkOutcome::Drank;
}

DrinkOutcome FinishPartDrink(platform::WindowSystem& windows, Client& client, std::ostream& out,
                             const TypingPauses& pauses)
{
    Character& character = client.character;
    PartDrink& part = character.partDrink;
    if (!part.pending)
        return DrinkOutcome::Off;
    if (client.unreadable || !character.itemsReadWhole)
        return DrinkOutcome::ItemsNotRead;
    const PartDrinkFinish finish = PlanPartDrinkFinish(part, DrinkItemsOf(character));
    const std::string stoppedAfter = StoppedAfter(part);
    if (finish.kind != PartDrinkFinish::Kind::TypeRest)
    {
        out << "Auto YP for " << ClientName(client) << ": its pouch, sack, belt and hands "
            << (finish.kind == PartDrinkFinish::Kind::NoMatch ? "show neither the start nor the result of"
                                                              : "cannot tell how much was taken of")
            << " the drink stopped after " << stoppedAfter
            << "; it is not finished, nothing typed" << std::endl;
        part = PartDrink{};
        return DrinkOutcome::NotFinished;
    }
    // The read shows that a command whose Enter was unsure reached the game: its keys are not
    // in the input line.
    if (part.orAt && finish.from >= *part.orAt)
        client.keysInInput = 0;
    if (finish.commands.empty())
    {
        part = PartDrink{}; // the game took the whole list after all
        return DrinkOutcome::Drank;
    }
    const platform::WindowHandle window = ClientWindow(windows, client);
    if (window == 0)
        return DrinkOutcome::NoWindow;
    if (finish.from == 0)
        out << "Auto YP for " << ClientName(client) << " types the drink stopped after " << stoppedAfter
            << " again, as the game took none of it: ";
    else
        out << "Auto YP for " << ClientName(client) << " finishes the drink stopped after " << stoppedAfter << ": ";
    out << CommandList(finish.commands, finish.commands.size()) << std::endl;
    const ListTyping typing = TypeList(windows, window, client, finish.commands, out, pauses);
    switch (typing.how)
    {
    case ListTyped::NoFocus: return DrinkOutcome::NoFocus;
    case ListTyped::Stopped: return DrinkOutcome::Stopped;
    case ListTyped::PartWay:
        KeepWhereItStopped(part, finish.from, typing.result);
        return DrinkOutcome::StoppedPartWay;
    case ListTyped::Whole: break;
    }
    part = PartDrink{};
    return DrinkOutcome::Drank;
}

std::optional<std::string> NoDrinkLine(const Client& client, DrinkOutcome outcome)
{
    const char* why = nullptr;
    switch (outcome)
    {
    case DrinkOutcome::NotLoggedIn: why = "its character is not logged in; nothing typed"; break;
    case DrinkOutcome::ItemsNotRead: why = "its pouch, sack, belt and hands were not all read; nothing typed"; break;
    case DrinkOutcome::NoPotion: why = "no youth potion in the pouch or sack"; break;
    case DrinkOutcome::NoFreeHand: why = "both hands are full and the belt has no free slot"; break;
    case DrinkOutcome::NoWindow: why = "no game window to type into"; break;
    case DrinkOutcome::Drank:
    case DrinkOutcome::Off:
    case DrinkOutcome::NoFocus:
    case DrinkOutcome::Stopped:
    case DrinkOutcome::StoppedPartWay:
    case DrinkOutcome::NotFinished: return std::nullopt; // drunk, or typing said why
    }
    return "Auto YP for " + ClientName(client) + ": " + why;
}

std::string DrinkWaitsLine(const Client& client)
{
    return "Auto YP for " + ClientName(client) + " waits until its pouch, sack, belt and hands are read";
}

std::string DrinkWaitsForFocusLine(const Client& client)
{
    return "Auto YP for " + ClientName(client) + " waits until its window can take the keyboard focus";
}

std::string DrinkWaitsForKeyboardLine(const Client& client)
{
    return "Auto YP for " + ClientName(client) + " waits until no other program holds the keyboard";
}

std::string DrinkDroppedLine(const Client& client, const std::string& displayName)
{
    return "Auto YP for " + (displayName.empty() ? std::string("a character") : displayName) + " (process " +
           std::to_string(client.processId) + "): another character logged in on its client before its drink was " +
           "made; nothing typed";
}
