#include "app/ChangeSignals.hpp"
#include "app/Quenlow.hpp"
#include "characters/ChangeRules.hpp"
#include "characters/ReadingCompleteness.hpp"
#include "client/ClientWindows.hpp"

#include <iostream>

bool Quenlow::AutoYP(int clientIndex, bool parkLeftHand, bool* usedMulti, DrinkOutcome* outcome)
{
    std::vector<Client>& clients = memoryReader.clients;
    if (!autoYpEnabled || clientIndex < 0 || clientIndex >= static_cast<int>(clients.size()))
        return false;
    const DrinkOutcome result = DrinkYouthPotion(ClientWindowSystem(), clients[static_cast<std::size_t>(clientIndex)],
        parkLeftHand, usedMulti, std::cout);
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
    // A list stopped part-way has moved items: the other hand's list, built from the same read,
    // could move the wrong ones.
    if (outcome != DrinkOutcome::StoppedPartWay && client.character.youthPotionCount > 0)
        AutoYP(clientIndex, false, usedMulti, &outcome);
    if (const auto line = NoDrinkLine(client, outcome))
        std::cout << *line << std::endl;
    return outcome;
}

void Quenlow::DrinkDueYouthPotion(int clientIndex)
{
    std::vector<Client>& clients = memoryReader.clients;
    if (clientIndex < 0 || clientIndex >= static_cast<int>(clients.size()))
        return;
    Client& client = clients[static_cast<std::size_t>(clientIndex)];
    Character& character = client.character;
    // Logged out or unreadable for now: the drink waits for the character to be read again.
    if (!character.youthPotionDue || client.unreadable || IsCharacterDataIncomplete(character))
        return;
    // Asked for by an age the character no longer has, or by an option turned off since.
    const std::optional<YpAttempt> attempt = YpAttemptFor(character, ChangeOptionsFor(*this, clientIndex));
    if (!attempt)
    {
        character.youthPotionDue = false;
        return;
    }
    if (!character.itemsReadWhole)
    {
        if (!character.youthPotionWaitSaid)
            std::cout << DrinkWaitsLine(client) << std::endl;
        character.youthPotionWaitSaid = true;
        return;
    }
    character.youthPotionDue = false;
    character.youthPotionWaitSaid = false;
    bool usedMulti = false;
    const bool drank = AutoYPEitherHand(clientIndex, &usedMulti) == DrinkOutcome::Drank;
    if (const auto text = YpNoticeText(*attempt, drank, usedMulti, character.youthPotionCount))
        PushNotice(client, *text);
}
