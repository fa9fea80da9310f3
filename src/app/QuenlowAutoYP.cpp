#include "app/ChangeSignals.hpp"
#include "app/Quenlow.hpp"
#include "characters/ChangeRules.hpp"
#include "characters/CharacterRead.hpp"
#include "characters/ReadingCompleteness.hpp"
#include "client/ClientWindows.hpp"

#include <iostream>

namespace {

// The right hand's list differs from the left's only in the item it parks: it is worth a try
// only where the first could not be made for want of a window (looked for again) or of a free
// hand. A try that typed something, could not reach the keyboard, or had nothing to plan from
// would meet the same again.
bool OtherHandMayDrink(DrinkOutcome outcome)
{
    return outcome == DrinkOutcome::NoWindow || outcome == DrinkOutcome::NoFreeHand;
}

// The client's window as a retry of a drink sees it: on screen (a hidden or minimised one cannot
// take the focus), and holding the focus.
struct WindowNow
{
    bool onScreen = false;
    bool focused = false;
};

WindowNow ClientWindowNow(Client& client)
{
    platform::WindowSystem& windows = ClientWindowSystem();
    const platform::WindowHandle window = ClientWindow(windows, client);
    if (window == 0 || windows.CheckWindowOf(window, client.processId) != platform::WindowPresence::Viewable)
        return {};
    return {true, windows.HasKeyboardFocus(window)};
}

// Whether a list held back by what stopped the last try may be typed now. Whether another
// program holds the keyboard is asked without a wait; a window that would not take the focus is
// not tried again until it holds it or has been off screen and is back, so that one that keeps
// refusing never stalls the program for the focus wait at every read. A hidden window is not
// waited on.
bool MayTypeNow(Client& client)
{
    DrinkWait& wait = client.character.drinkWait;
    if (wait.forKeyboard && ClientWindowSystem().IsKeyboardGrabbedElsewhere())
        return false;
    if (wait.forFocus)
    {
        const WindowNow window = ClientWindowNow(client);
        if (!window.onScreen)
        {
            wait.windowHiddenSince = true;
            return false;
        }
        if (!wait.windowHiddenSince && !window.focused)
            return false;
    }
    return true;
}

// Holds the client's next list back by what stopped this try, saying so once when the wait
// begins; a list that typed, or could not be planned, holds nothing back.
void HoldBack(Client& client, DrinkOutcome outcome)
{
    DrinkWait& wait = client.character.drinkWait;
    const bool stoppedByGrab = outcome == DrinkOutcome::Stopped ||
                               (outcome == DrinkOutcome::StoppedPartWay && client.character.partDrink.byGrab);
    if (stoppedByGrab)
    {
        if (!wait.forKeyboard)
            std::cout << DrinkWaitsForKeyboardLine(client) << std::endl;
        wait = DrinkWait{};
        wait.forKeyboard = true;
        return;
    }
    if (outcome == DrinkOutcome::NoFocus)
    {
        if (!wait.forFocus)
            std::cout << DrinkWaitsForFocusLine(client) << std::endl;
        wait = DrinkWait{};
        wait.forFocus = true;
        wait.windowHiddenSince = !ClientWindowNow(client).onScreen;
        return;
    }
    wait = DrinkWait{};
}

} // namespace

bool Quenlow::AutoYP(int clientIndex, bool parkLeftHand, bool* usedMulti, DrinkOutcome* outcome)
{
    std::vector<Client>& clients = memoryReader.clients;
    if (!autoYpEnabled || clientIndex < 0 || clientIndex >= static_cast<int>(clients.size()))
        return false;
    Client& client = clients[static_cast<std::size_t>(clientIndex)];
    // A logged-out character, or a login whose name is not in yet: what is stored may be someone
    // else's, or nothing the game still holds.
    const DrinkOutcome result = !client.unreadable && !IsLoggedIn(client.character)
        ? DrinkOutcome::NotLoggedIn
        : DrinkYouthPotion(ClientWindowSystem(), client, parkLeftHand, usedMulti, std::cout);
    if (result == DrinkOutcome::Drank || result == DrinkOutcome::StoppedPartWay)
    {
        client.character.dueDrink = DueDrink{};
        client.character.youthPotionAsked = false;
    }
    if (outcome != nullptr)
        *outcome = result;
    return result == DrinkOutcome::Drank;
}

DrinkOutcome Quenlow::AutoYPEitherHand(int clientIndex, bool* usedMulti)
{
    DrinkOutcome outcome = DrinkOutcome::Off;
    if (AutoYP(clientIndex, true, usedMulti, &outcome) || outcome == DrinkOutcome::Off)
        return outcome;
    const Client& client = memoryReader.clients[static_cast<std::size_t>(clientIndex)];
    if (OtherHandMayDrink(outcome) && client.character.youthPotionCount > 0)
        AutoYP(clientIndex, false, usedMulti, &outcome);
    if (const auto line = NoDrinkLine(client, outcome))
        std::cout << *line << std::endl;
    return outcome;
}

void Quenlow::DrinkAfterRead(int clientIndex)
{
    std::vector<Client>& clients = memoryReader.clients;
    if (clientIndex < 0 || clientIndex >= static_cast<int>(clients.size()))
        return;
    Client& client = clients[static_cast<std::size_t>(clientIndex)];
    Character& character = client.character;
    if (!character.drinkDroppedFor.empty())
    {
        std::cout << DrinkDroppedLine(client, character.drinkDroppedFor) << std::endl;
        character.drinkDroppedFor.clear();
    }
    // What is left of a list comes before any new one: a new plan would take a second potion
    // while the first sits in a hand.
    if (character.partDrink.pending)
    {
        FinishHeldDrink(clientIndex);
        return;
    }
    DrinkDueYouthPotion(clientIndex);
    if (!character.youthPotionAsked)
        return;
    character.youthPotionAsked = false;
    // As F1 itself: for a character Old or older by this read.
    if (character.age < static_cast<int>(AgeIndex::Old))
        return;
    bool usedMulti = false;
    const DrinkOutcome outcome = AutoYPEitherHand(clientIndex, &usedMulti);
    // F1 is not tried again: only what it left of a list waits, for what stopped it.
    if (outcome != DrinkOutcome::NoFocus && outcome != DrinkOutcome::Stopped)
        HoldBack(client, outcome);
}

void Quenlow::FinishHeldDrink(int clientIndex)
{
    Client& client = memoryReader.clients[static_cast<std::size_t>(clientIndex)];
    Character& character = client.character;
    PartDrink& part = character.partDrink;
    const bool asked = character.youthPotionAsked;
    // Every drink the client waits for is this one.
    const auto served = [&] {
        character.dueDrink = DueDrink{};
        character.youthPotionAsked = false;
    };
    if (!autoYpEnabled)
    {
        std::cout << "Auto YP for " << ClientName(client) << " is off: the drink that stopped part-way is not finished"
                  << std::endl;
        part = PartDrink{};
        character.drinkWait = DrinkWait{};
        served();
        return;
    }
    if (client.unreadable || !IsLoggedIn(character) || !character.itemsReadWhole)
        return;
    // F1 asks for a try now, whatever held the last one back.
    if (!asked && !MayTypeNow(client))
        return;
    const std::string notice = part.notice;
    const DrinkOutcome outcome = FinishPartDrink(ClientWindowSystem(), client, std::cout);
    // A game re-making its window has none for a moment: what is left waits for it as for a
    // hidden one.
    if (outcome == DrinkOutcome::NoWindow)
        std::cout << *NoDrinkLine(client, outcome) << std::endl;
    HoldBack(client, outcome == DrinkOutcome::NoWindow ? DrinkOutcome::NoFocus : outcome);
    if (outcome == DrinkOutcome::Drank || outcome == DrinkOutcome::NotFinished)
        served();
    else
        character.youthPotionAsked = false; // this try was F1's
    if (outcome == DrinkOutcome::Drank && !notice.empty())
        PushNotice(client, notice);
}

void Quenlow::DrinkDueYouthPotion(int clientIndex)
{
    std::vector<Client>& clients = memoryReader.clients;
    if (clientIndex < 0 || clientIndex >= static_cast<int>(clients.size()))
        return;
    Client& client = clients[static_cast<std::size_t>(clientIndex)];
    Character& character = client.character;
    if (!character.dueDrink.due)
        return;
    // No drink will be made: nothing waits, and nothing is said.
    if (!autoYpEnabled)
    {
        character.dueDrink = DueDrink{};
        character.drinkWait = DrinkWait{};
        return;
    }
    // Logged out or unreadable: the drink waits for the character to be read again.
    if (client.unreadable || !IsLoggedIn(character))
        return;
    // Asked for by an age the character no longer has, or by an option turned off since. Only an
    // age the rules compared says so: the 0 of an age the game has not written yet says nothing,
    // and the drink waits through it.
    const std::optional<int> age = ComparedAge(character);
    if (!age)
        return;
    const std::optional<YpAttempt> attempt =
        YpAttemptFor(character.displayName, *age, ChangeOptionsFor(*this, clientIndex));
    if (!attempt)
    {
        character.dueDrink = DueDrink{};
        character.drinkWait = DrinkWait{};
        return;
    }
    if (!character.itemsReadWhole)
    {
        if (!character.dueDrink.waitSaid)
            std::cout << DrinkWaitsLine(client) << std::endl;
        character.dueDrink.waitSaid = true;
        return;
    }
    // F1 asks for a try now, whatever held the last one back.
    if (!character.youthPotionAsked && !MayTypeNow(client))
        return;
    character.dueDrink.due = false;
    bool usedMulti = false;
    const DrinkOutcome outcome = AutoYPEitherHand(clientIndex, &usedMulti);
    // This try served F1 as well.
    character.youthPotionAsked = false;
    HoldBack(client, outcome);
    if (outcome == DrinkOutcome::NoFocus || outcome == DrinkOutcome::Stopped)
    {
        // Nothing was typed: the drink is still to be made.
        character.dueDrink.due = true;
        return;
    }
    character.dueDrink = DueDrink{};
    if (outcome == DrinkOutcome::StoppedPartWay)
    {
        // Its notice once what is left is typed.
        const PartDrink& part = character.partDrink;
        if (const auto text = YpNoticeText(*attempt, true, part.usedMulti, part.youthPotionCount))
            character.partDrink.notice = *text;
        return;
    }
    if (const auto text = YpNoticeText(*attempt, outcome == DrinkOutcome::Drank, usedMulti, character.youthPotionCount))
        PushNotice(client, *text);
}

void Quenlow::DrinkOnKey(int clientIndex)
{
    std::vector<Client>& clients = memoryReader.clients;
    if (!autoYpEnabled || clientIndex < 0 || clientIndex >= static_cast<int>(clients.size()))
        return;
    Client& client = clients[static_cast<std::size_t>(clientIndex)];
    client.character.youthPotionAsked = true;
    // A list typed since the last read has moved items, which a read made at once may not show
    // yet: the next read of all characters tells what is there.
    if (!client.unreadable && IsLoggedIn(client.character) && !client.character.itemsReadWhole)
        return;
    // F1 types into one client after another: each list is planned from its client as it is just
    // before, not as the last read found it (its character may have logged out since). The drink
    // follows this read.
    UpdateCharacter(clientIndex);
}
