#include "app/Quenlow.hpp"
#include "app/ChangeSignals.hpp"
#include "characters/CharacterPanel.hpp"
#include "characters/CharacterRead.hpp"
#include "characters/CharacterStrings.hpp"
#include "characters/CharacterTabs.hpp"
#include "characters/StatsFiles.hpp"
#include "client/ClientWindows.hpp"

#include <iostream>

void Quenlow::UpdateCharacter(int clientIndex)
{
    std::vector<Client>& clients = memoryReader.clients;
    if (clientIndex < 0 || clientIndex >= static_cast<int>(clients.size()))
        return;
    const std::uint32_t processId = clients[static_cast<std::size_t>(clientIndex)].processId;
    const bool wasUnreadable = clients[static_cast<std::size_t>(clientIndex)].unreadable;
    // The change rules run right after each value is stored.
    ChangeSignals signals(*this);
    ::UpdateCharacter(memoryReader, ClientWindowSystem(), clientIndex, gameOffsets, signals);
    // A client whose process is ending can't be read, and only a scan can tell it has gone; one
    // that stays unreadable while it runs waits for the usual scan, or it would be scanned and
    // read at every step.
    if (clientIndex < static_cast<int>(clients.size()))
    {
        const Client& client = clients[static_cast<std::size_t>(clientIndex)];
        if (client.processId != processId)
            return;
        if (client.unreadable && !wasUnreadable)
            scanAtNextStep = true;
        // After the read: the drink is planned from the containers and hands it just read.
        DrinkAfterRead(clientIndex);
    }
}

void Quenlow::RefreshCharacterList()
{
    if (!hasClients)
        return;
    characterNames.clear();
    const std::vector<Client>& clients = memoryReader.clients;
    if (clients.empty())
        return;
    characterNames = ReadCharacterNames(memoryReader, gameOffsets);

    ApplyCharacterTabs(characterTabs,
        PlanCharacterTabs(clients, characterTabs.selectedIndex, ageNames, errorText, std::cout));
}

const std::string& Quenlow::GetClassString(int clientIndex)
{
    return ::GetClassString(memoryReader.clients, clientIndex, classNames, errorText, std::cout);
}

const std::string& Quenlow::GetAgeString()
{
    return ::GetAgeString(memoryReader.clients, characterTabs.selectedIndex, ageNames, errorText, std::cout);
}

void Quenlow::BuildExperienceTable()
{
    experienceTable = MakeExperienceTable();
}

void Quenlow::DisplayInfo()
{
    std::vector<Client>& clients = memoryReader.clients;
    const int selected = characterTabs.selectedIndex;
    switch (CheckPanelSource(clients, selected))
    {
    case PanelSource::NoClients:
    case PanelSource::NotAttached:
        return;
    case PanelSource::IndexOutOfRange:
        std::cout << DisplayInfoRangeMessage << std::endl;
        return;
    case PanelSource::IncompleteData:
        // Only this character is quieted: the others' changes are theirs to show.
        clients[selected].changesMuted = true;
        return;
    case PanelSource::Ready:
        break;
    }

    Character& character = clients[selected].character;
    const PanelContext context{GetClassString(selected), GetAgeString(), OptionOn(OptionIndex::HideExperience)};
    const CharacterPanel panel = BuildCharacterPanel(character, experienceTable, context);

    infoLines.insert(infoLines.end(), panel.infoLines.begin(), panel.infoLines.end());
    unspentLines = panel.unspentLines;
    const auto applyBar = [](ProgressBar& bar, const BarValues& values) {
        if (values.label)
            bar.SetLabel(*values.label);
        if (values.fraction)
            bar.SetFraction(*values.fraction);
    };
    applyBar(hitPointBar, panel.hitPoints);
    applyBar(energyBar, panel.energy);
    applyBar(experienceBar, panel.experience);
    const auto applyTile = [](IconTile& tile, const TileValues& values) {
        tile.SetTitle(values.title);
        if (values.value)
            tile.SetValue(*values.value);
        if (values.number)
            tile.SetNumber(*values.number);
    };
    for (std::size_t k = 0; k < statTiles.size() && k < panel.statTiles.size(); ++k)
        applyTile(statTiles[k], panel.statTiles[k]);
    for (std::size_t k = 0; k < skillTiles.size() && k < panel.skillTiles.size(); ++k)
        applyTile(skillTiles[k], panel.skillTiles[k]);
    if (panel.nextLevelExperience)
        character.nextLevelExperience = *panel.nextLevelExperience;
}

void Quenlow::ResetTimerButtonPressed()
{
    std::vector<Client>& clients = memoryReader.clients;
    if (clients.empty())
        return;
    const int selected = characterTabs.selectedIndex;
    if (selected < 0 || selected >= static_cast<int>(clients.size()))
    {
        std::cout << ResetTimerRangeMessage << std::endl;
        return;
    }
    ResetTimer(clients[selected].character);
}

void Quenlow::SaveButtonPressed()
{
    // The settings file is written first; each character's statistics follow it.
    SaveConfig();
    WriteStatsFiles(memoryReader.clients, std::cout);
}
