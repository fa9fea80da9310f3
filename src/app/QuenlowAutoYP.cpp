#include "app/ChangeSignals.hpp"
#include "app/Quenlow.hpp"
#include "characters/ChangeRules.hpp"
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
    DrinkDueYouthPotion(clientIndex);
    std::vector<Client>& clients = memoryReader.clients;
    if (clientIndex < 0 || clientIndex >= static_cast<int>(clients.size()))
        return;
    Character& character = clients[static_cast<std::size_t>(clientIndex)].character;
    if (!character.youthPotionAsked)
        return;
    character.youthPotionAsked = false;
    // As F1 itself: for a character Old or older by this read.
    if (character.age < static_cast<int>(AgeIndex::Old))
        return;
    bool usedMulti = false;
    AutoYPEitherHand(clientIndex, &usedMulti);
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
        return;
    }
    // Logged out or unreadable: the drink waits for the character to be read again.
    if (client.unreadable || !IsLoggedIn(character))
        return;
    // Asked for by an age the character no longer has, or by an option turned off since. The age
    // 0 of a login the game is still filling in says nothing: the drink waits through it.
    const std::optional<YpAttempt> attempt = YpAttemptFor(character, ChangeOptionsFor(*this, clientIndex));
    if (!attempt)
    {
        if (LooksFilledIn(character))
            character.dueDrink = DueDrink{};
        return;
    }
    if (!character.itemsReadWhole)
    {
        if (!character.dueDrink.waitSaid)
            std::cout << DrinkWaitsLine(client) << std::endl;
        character.dueDrink.waitSaid = true;
        return;
    }
    // Its window could not take the focus: tried again once it is back on screen, or once the
    // player has given it the focus. A hidden window is not waited on, so it never stalls the
    // program.
    if (character.dueDrink.waitsForFocus)
    {
        const WindowNow window = ClientWindowNow(client);
        if (!window.onScreen)
        {
            character.dueDrink.windowHiddenSince = true;
            return;
        }
        if (!character.dueDrink.windowHiddenSince && !window.focused)
            return;
    }
    character.dueDrink.due = false;
    bool usedMulti = false;
    const DrinkOutcome outcome = AutoYPEitherHand(clientIndex, &usedMulti);
    if (outcome == DrinkOutcome::NoFocus)
    {
        // Nothing was typed: the drink is still to be made.
        if (!character.dueDrink.waitsForFocus)
            std::cout << DrinkWaitsForFocusLine(client) << std::endl;
        character.dueDrink.due = true;
        character.dueDrink.waitsForFocus = true;
        character.dueDrink.windowHiddenSince = !ClientWindowNow(client).onScreen;
        return;
    }
    character.dueDrink = DueDrink{};
    if (const auto text = YpNoticeText(*attempt, outcome == DrinkOutcome::Drank, usedMulti, character.youthPotionCount))
        PushNotice(client, *text);
}

void Quenlow::DrinkOnKey(int clientIndex)
{
    std::vector<Client>& clients = memoryReader.clients;
    if (!autoYpEnabled || clientIndex < 0 || clientIndex >= static_cast<int>(clients.size()))
        return;
    Client& client = clients[static_cast<std::size_t>(clientIndex)];
    // A list typed since the last read has moved items: the codes as stored would plan the same
    // drink again from a potion that is gone. The next read tells what is there.
    if (!client.unreadable && IsLoggedIn(client.character) && !client.character.itemsReadWhole)
    {
        client.character.youthPotionAsked = true;
        return;
    }
    bool usedMulti = false;
    AutoYPEitherHand(clientIndex, &usedMulti);
}
