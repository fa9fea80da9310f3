#pragma once

#include "client/ItemSlot.hpp"

#include <string>
#include <vector>

// One storage locker of a character: its 20 slots in the game's order, its name, the places
// it opens from (each followed by a comma) and the player's own notes.
struct Locker
{
    static constexpr int SlotCount = 20;

    std::vector<ItemSlot> slots;
    std::string name;
    std::string accessText;
    std::string notes;

    // A fresh locker: 20 empty slots and no notes.
    Locker(std::string lockerName, std::string lockerAccessText);
    Locker(const char* lockerName, const char* lockerAccessText);
};

// Every locker of one character, keyed by the character's name exactly as the game gives it.
struct CharacterLockers
{
    std::vector<Locker> lockers;
    std::string characterName;

    // One locker per used line of Data/LockerNames.txt, which is first written with the
    // default list when it is missing or holds no name; the default list's names when the file
    // cannot be read.
    CharacterLockers();
    // A character with this name and no lockers yet; reads no file.
    explicit CharacterLockers(std::string name);
};

// Every character's lockers, in the order the locker window's character list shows them.
using LockerDatabase = std::vector<CharacterLockers>;
