/*
 * Keeps the locker database in step with the game clients: it adds characters by name, copies a
 * client's open locker into the chosen stored locker, and empties a locker. Characters are matched
 * by name through FindCharacter. Each change invalidates lockerSearchIndex so the search is
 * rebuilt. Adding and updating end with SaveLockers. RefillCharacterList adds names in database
 * order, so list rows and database indices line up, which ClearButtonPressed relies on.
 */
#include "app/Quenlow.hpp"
#include "characters/CharacterRead.hpp"
#include "characters/OpenLockerRead.hpp"
#include "characters/WholeNameRead.hpp"
#include "client/ClientWindows.hpp"
#include "lockers/ItemImages.hpp"
#include "widgets/TextureGeneration.hpp"

#include <algorithm>
#include <iostream>

namespace {

// The client's character has its lockers here; none when the name is not in the database.
CharacterLockers* FindCharacter(LockerDatabase& database, const std::string& name)
{
    // Exact, case-sensitive match; the first matching entry is returned.
    const auto found = std::find_if(database.begin(), database.end(),
        [&name](const CharacterLockers& character) { return character.characterName == name; });
    return found == database.end() ? nullptr : &*found;
}

// The index of the first checked row, or -1.
int FirstChecked(ListBox& list)
{
    const std::vector<int>& checked = list.GetSelected();
    return checked.empty() ? -1 : checked.front();
}

} // namespace

void Quenlow::AddCharacterToLockerDatabase(std::string name)
{
    // A name already present adds nothing, so each name has at most one entry.
    if (FindCharacter(lockerDatabase, name))
        return;
    CharacterLockers character;
    character.characterName = name;
    lockerDatabase.push_back(std::move(character));
    std::cout << "Added new character to locker database: " << name << std::endl;
    lockerSearchIndex.Invalidate();
    // The refilled list has no character chosen, so a note being written is stored now, while
    // it still has its locker.
    CommitFocusedNotes(SelectedLocker());
    SaveLockers();
    RefillCharacterList();
}

void Quenlow::AddClientCharacterToLockerDatabase(int clientIndex)
{
    if (clientIndex < 0 || clientIndex >= static_cast<int>(memoryReader.clients.size()))
        return;
    const Client& client = memoryReader.clients[static_cast<std::size_t>(clientIndex)];
    // The read name may be a login's half-written text; only a name read whole becomes a
    // permanent entry.
    const std::optional<std::string> name =
        ReadWholeName(memoryReader, clientIndex, client.moduleBase + gameOffsets.nameOffset);
    if (name)
        AddCharacterToLockerDatabase(*name);
}

void Quenlow::RefillCharacterList()
{
    characterList.items.clear();
    characterList.checkedIndices.clear();
    for (const CharacterLockers& character : lockerDatabase)
        characterList.AddItem(character.characterName);
}

void Quenlow::UpdateLockerButtonPressed()
{
    const int i = SelectedCharacter();
    // The selected tab index is used as the client index, and only indices 0 through 7 are taken.
    if (i < 0 || i >= static_cast<int>(memoryReader.clients.size()) || i >= 8)
        return;
    Client& client = memoryReader.clients[static_cast<std::size_t>(i)];
    if (!client.valid)
        return;

    // Offsets are chosen from the client's window title before any read, since the inventory
    // offset used below comes from them.
    ChooseGameOffsets(gameOffsets, ClientWindowTitle(ClientWindowSystem(), client));

    CharacterLockers* character = FindCharacter(lockerDatabase, client.character.name);
    if (!character)
        return;
    // Only the first checked locker row is updated; with none checked, or a row past this
    // character's lockers, nothing changes.
    const int k = FirstChecked(lockerList);
    if (k < 0 || k >= static_cast<int>(character->lockers.size()))
        return;
    Locker& locker = character->lockers[static_cast<std::size_t>(k)];

    const OpenLockerRead read = ReadOpenLocker(memoryReader, i, gameOffsets.inventoryObjectOffset);
    if (read.firstReadFailed)
        memoryReader.lastError = read.firstReadError;
    // Only a full read goes on to change the stored locker; every other outcome returns before any
    // slot is touched.
    switch (read.outcome)
    {
    case OpenLockerRead::Outcome::Read:
        break;
    case OpenLockerRead::Outcome::NullHandle:
        std::cout << "Null handle in MemoryReader 5" << std::endl;
        return;
    case OpenLockerRead::Outcome::NoClient:
        return;
    case OpenLockerRead::Outcome::Failed:
        // Half a locker would be saved over the stored one; keep it as it was.
        std::cout << "Locker not updated: the open locker of " << character->characterName
                  << " could not be read" << std::endl;
        return;
    }
    // Copies only as many codes as both hold: with 40 slots and 30 codes read, slots 30 to 39 keep
    // their old codes.
    for (std::size_t s = 0; s < locker.slots.size() && s < read.codes.size(); ++s)
        locker.slots[s].code = read.codes[s];
    std::cout << "Updating locker: " << character->characterName << std::endl;
    lockerSearchIndex.Invalidate();

    // One flag per 16-bit code value; the codes now present decide which item pictures still need
    // loading.
    std::vector<bool> codesInLocker(65536, false);
    for (const ItemSlot& slot : locker.slots)
        if (slot.code != EmptyItemCode)
            codesInLocker[static_cast<std::uint16_t>(slot.code)] = true;
    for (std::size_t index : ImagesToLoad(itemImages, codesInLocker))
        LoadItemImage(itemImages[index], std::cout);
    SaveLockers();
}

void Quenlow::ClearButtonPressed()
{
    const int c = FirstChecked(characterList);
    const int l = FirstChecked(lockerList);
    // The character list row is used directly as the database index, which holds because
    // RefillCharacterList adds names in database order.
    if (c < 0 || l < 0 || c >= static_cast<int>(lockerDatabase.size()))
        return;
    std::vector<Locker>& lockers = lockerDatabase[static_cast<std::size_t>(c)].lockers;
    if (l >= static_cast<int>(lockers.size()))
        return;
    // Emptied slots lose their highlight too; the next hover pass re-marks any slot still under a
    // pointer.
    for (ItemSlot& slot : lockers[static_cast<std::size_t>(l)].slots)
    {
        slot.code = EmptyItemCode;
        slot.highlighted = false;
    }
    lockerSearchIndex.Invalidate();
}
