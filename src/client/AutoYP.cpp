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

std::string ClientName(const Client& client)
{
    const std::string& name = client.character.displayName;
    return (name.empty() ? std::string("a character") : name) + " (process " + std::to_string(client.processId) + ")";
}

} // namespace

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
                              std::ostream& out, const TypingPauses& pauses)
{
    TypingResult result;
    const auto stop = [&](TypingStop why, const char* reason) {
        result.stop = why;
        out << "Auto YP for " << clientName << " stopped";
        for (std::size_t i = 0; i < result.typed; ++i)
            out << (i == 0 ? " after typing " : ", ") << commands[i];
        if (result.keysOfNext > 0)
        {
            // What sits unsent in the game's input line.
            const std::string& next = commands[result.typed];
            out << (result.typed == 0 ? " after typing " : ", then ") << '"'
                << next.substr(0, std::min(result.keysOfNext, next.size())) << '"'
                << (result.keysOfNext >= next.size() ? " without its Enter" : " of " + next);
        }
        out << ": " << reason << std::endl;
        return result;
    };
    constexpr const char* Grabbed = "another program holds the keyboard";
    constexpr const char* FocusLost = "its window lost the keyboard focus";
    for (const std::string& command : commands)
    {
        // A keyboard grab takes every key whatever has the focus (a screen locker would take
        // them as password attempts). Checked before the window is raised over it.
        if (windows.IsKeyboardGrabbedElsewhere())
            return stop(TypingStop::Grabbed, Grabbed);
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
                return stop(TypingStop::Grabbed, Grabbed);
        }
        // Once a command is begun the focus is not taken back: a window manager that focused a
        // window shown meanwhile would get the rest of it. Every key, Enter too, is checked.
        for (char key : command)
        {
            if (!windows.HasKeyboardFocus(window))
                return stop(TypingStop::FocusLost, FocusLost);
            windows.TypeText(std::string(1, key));
            ++result.keysOfNext;
        }
        if (!windows.HasKeyboardFocus(window))
            return stop(TypingStop::FocusLost, FocusLost);
        windows.PressEnter();
        ++result.typed;
        result.keysOfNext = 0;
        std::this_thread::sleep_for(pauses.afterCommand);
    }
    result.complete = true;
    return result;
}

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
    const TypingResult typing = TypeCommandsInto(windows, window, plan.commands, ClientName(client), out, pauses);
    // The list moved items (or some of them): the codes as stored are the game's no more.
    if (typing.typed > 0 || typing.keysOfNext > 0)
        client.character.itemsReadWhole = false;
    if (!typing.complete)
    {
        if (typing.typed > 0 || typing.keysOfNext > 0)
            return DrinkOutcome::StoppedPartWay;
        return typing.stop == TypingStop::Grabbed ? DrinkOutcome::Stopped : DrinkOutcome::NoFocus;
    }
    if (plan.usedMulti && usedMulti != nullptr)
        *usedMulti = true;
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
    case DrinkOutcome::StoppedPartWay: return std::nullopt; // drunk, or typing said why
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
