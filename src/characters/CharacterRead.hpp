#pragma once

#include "characters/GameOffsets.hpp"
#include "client/Client.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class MemoryReader;
namespace platform {
class WindowSystem;
}

// The values of one character read, in the order they are read. The change rules hook in
// after each one.
enum class CharacterValue
{
    Name,
    HitPoints,
    MaxHitPoints,
    EnergyPoints,
    MaxEnergyPoints,
    ArcanePoints,
    QuirkPoints,
    PrimalQuirkPoints,
    ArcaneQuirkPoints,
    PartyPoints,
    PartyExperiencePerPoint,
    PartyExperience,
    ArcaneExperiencePerPoint,
    ArcaneExperience,
    Level,
    Experience,
    SkillWithAdditions, // index: SkillIndex
    Age,                // read only when the level just read is above 0
    Class,
    StatWithAdditions,  // index: StatIndex
    Stat,               // index: StatIndex
    Skill,              // index: SkillIndex
    Attacks,
    AttacksWithAdditions,
    CounterB,
    CounterA,
    SackCode,           // index: slot
    PouchCode,          // index: slot
    BeltCode,           // index: slot
    RightHandCode,
    LeftHandCode,
    VisibleCrit         // index: entry; reported once all of the entry's fields are stored
};

// One value just stored into the character.
struct ValueRead
{
    CharacterValue value = CharacterValue::Name;
    int index = 0;               // skill, statistic, slot or crit entry; 0 for single values
    int clientIndex = -1;        // the client being read
    // What the value is compared with (numbers and item codes): the reading of it that the last
    // comparison took, which is the field before this read unless readings came between that were
    // not compared (a logout, a failed read). The field before this read when not compared.
    std::int64_t oldValue = 0;
    double oldExperience = 0.0;  // the same for the experience (CharacterValue::Experience)
    // False for a value the change rules don't compare (TakeValueReading): every value of an
    // incomplete reading, a value whose read failed, a value's first readings after a new start
    // (a client found, another character logged in), a 0 of a login still filling the character
    // in, an age of 0, and the age of a muted reading.
    bool isCompared = true;
};

// The number of a value's entry among the ReadValueCount values a read stores, the entries of
// one value in a row (Character::valueBases); -1 for an index outside its entries.
int ValueNumber(CharacterValue value, int index);

// Called right after each value is stored, before the next value is read (except that the
// containers' codes are read before the counters: whether the game has filled the inventory in
// is judged from them): the change rules hook in here
// (and the locker database takes the name when it is not empty). By then the field holds the
// new value (or, when its read failed, what ReadCharacter says it keeps) and its previous field
// (where it has one) what the value is compared with (ValueRead::oldValue, or the field's old
// value without a base); the age's previous field holds the age itself when the reading is no
// change, so a first read is never one. An observer must not remove clients before the one being
// read; removing that one ends the pass.
class CharacterReadObserver
{
public:
    virtual ~CharacterReadObserver() = default;
    virtual void AfterValue(const ValueRead& read, Character& character);
    // Whether the client's changes are muted now. The age of a muted reading is not compared,
    // and the age before (when there is one) stays what the next reading is compared with.
    virtual bool ChangesMuted(int clientIndex);
};

// True when the client exists and was present in the last scan: only then is it read.
bool CanReadCharacter(const MemoryReader& reader, int clientIndex);

// Chooses the layout from the client's window title (empty when it has no window), rewrites
// the offsets and reads the whole character, calling the observer after each value. Does
// nothing and returns false when CanReadCharacter is false.
//
// A value that cannot be read keeps its last value (an item code too), except the level and the
// maximum hit points, stored as 0, which marks the reading incomplete; a name that cannot be read
// is empty, a crit entry not present. A reading without a name is incomplete too. A hand whose
// code is 0, or a container whose codes are all 0, is not filled in by the game yet: it keeps
// its last codes as if its read had failed. The character's itemsReadWhole tells whether every
// container and hand code arrived, filled in, in a complete reading. A pass that reads no value at all, or
// finds the process's memory gone, is no reading: nothing more is stored, the observer hears of
// nothing more, and the client is marked unreadable (the mark clears at the next pass that
// reads something). Whether the reading is complete is known once the level is read, so nothing
// is stored before then.
bool ReadCharacter(MemoryReader& reader, int clientIndex, GameOffsets& offsets,
                   std::string_view windowTitle, CharacterReadObserver& observer);

// The title of the client's top-level window (ClientWindow), read anew; empty when it has none.
std::string ClientWindowTitle(platform::WindowSystem& windows, Client& client);

// ReadCharacter with the title of the client's own window: the whole per-client update.
bool UpdateCharacter(MemoryReader& reader, platform::WindowSystem& windows, int clientIndex,
                     GameOffsets& offsets, CharacterReadObserver& observer);

// Reads the whole character with the offsets as they are (as ReadCharacter says).
void ReadCharacterValues(MemoryReader& reader, int clientIndex, const GameOffsets& offsets,
                         CharacterReadObserver& observer);

// The age the change rules last compared (or took as the first), which a due drink is judged
// by; none while no age has been taken since the last new start. The age as stored may be a 0
// still to be written over.
std::optional<int> ComparedAge(const Character& character);

// Re-reads every client's name at its module base + the name offset, writes its name and
// display name and returns the names in client order. A failed read gives an empty name; a
// client marked unreadable keeps its name and is not read.
std::vector<std::string> ReadCharacterNames(MemoryReader& reader, const GameOffsets& offsets);
