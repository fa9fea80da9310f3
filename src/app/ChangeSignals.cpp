#include "app/ChangeSignals.hpp"

#include "app/Quenlow.hpp"

namespace {

// A client's changes are muted while every client's are, or while its own are.
bool ChangesMuted(const Quenlow& app, int clientIndex)
{
    const std::vector<Client>& clients = app.memoryReader.clients;
    const bool ownMute = clientIndex >= 0 && clientIndex < static_cast<int>(clients.size()) &&
                         clients[static_cast<std::size_t>(clientIndex)].changesMuted;
    return app.suppressChangeNotices || ownMute;
}

} // namespace

ChangeRuleOptions ChangeOptionsFor(const Quenlow& app, int clientIndex)
{
    ChangeRuleOptions options;
    options.suppressChangeNotices = ChangesMuted(app, clientIndex);
    options.playAgeSounds = app.optionsPanel.PlayAgeSounds();
    options.autoYpOnVeryOld = app.optionsPanel.AutoYpOnVeryOld();
    options.autoYpOnAncient = app.optionsPanel.AutoYpOnAncient();
    return options;
}

void ChangeSignals::AfterValue(const ValueRead& read, Character& character)
{
    // Every character seen gets its lockers as soon as its name is read.
    if (read.value == CharacterValue::Name)
        app.AddClientCharacterToLockerDatabase(read.clientIndex);
    effects.ClearForNextValue();
    const ChangeRuleOptions options = ChangeOptionsFor(app, read.clientIndex);
    ApplyChangeRule(read, character, options, effects);
    CarryOut(read.clientIndex, character, options.suppressChangeNotices);
}

bool ChangeSignals::ChangesMuted(int clientIndex)
{
    return ::ChangesMuted(app, clientIndex);
}

void ChangeSignals::CarryOut(int clientIndex, Character& character, bool muted)
{
    std::vector<Client>& clients = app.memoryReader.clients;
    if (clientIndex < 0 || clientIndex >= static_cast<int>(clients.size()))
        return;
    const int queue = FloatingNoticeQueueFor(clientIndex);
    // The application's own gates hold every client's flashes and floating texts back while all
    // are muted; a client muted on its own is held back here. Notice lines are never muted.
    if (!muted)
    {
        for (int tile : effects.flashedTiles)
            app.FlashIconTile(tile, character);
        for (const FloatingText& text : effects.floating)
            app.AddFloatingNotice(text.text, text.hasIcon, text.icon, text.line, queue, character);
    }
    // An age change sounds before its notice.
    for (int kind : effects.sounds)
        app.PlayAgeSound(kind, character);
    for (const std::string& text : effects.notices)
        app.PushNotice(clients[static_cast<std::size_t>(clientIndex)], text);
    // The drink itself follows the read (Quenlow::DrinkDueYouthPotion): its containers and hands
    // are read after the age, and only a whole reading of them is planned from.
    if (effects.ageChanged)
    {
        character.dueDrink = DueDrink{};
        character.dueDrink.due = effects.autoYp.has_value();
    }
    ApplyTimerGains(effects, character);
    if (effects.refreshCharacterList)
        app.RefreshCharacterList();
}
