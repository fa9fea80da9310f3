#pragma once

#include "client/ItemSlot.hpp"
#include "client/PartDrink.hpp"
#include "client/VisibleCrit.hpp"

#include <SFML/System/Time.hpp>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

inline constexpr int SkillCount = 14;
inline constexpr int StatCount = 8;
inline constexpr int SackSlotCount = 30;
inline constexpr int PouchSlotCount = 5;
inline constexpr int BeltSlotCount = 5;
inline constexpr int VisibleCritCount = 20;

// The number of values one character read stores: one per single value, one per entry of a
// skill, statistic, container or crit table.
inline constexpr int ReadValueCount = 128;

// What the change rules compare the next reading of one value with: kept by the character read
// for every value it stores (TakeValueReading), not a value of the game.
struct ValueBase
{
    bool set = false;              // `value` is what the next reading is compared with
    bool zerosHeld = false;        // an incomplete reading came since: a 0 may be the game still
                                   // filling the character in, and is not compared
    std::uint8_t zeroReadings = 0; // readings of 0 since the last new start, while not set
    double value = 0.0;            // the reading compared with; every value read fits exactly
};

// A youth potion the age rule asked for that is not drunk yet.
struct DueDrink
{
    // It waits for a reading whose items are whole: the drink follows the read that finds them so.
    bool due = false;
    bool waitSaid = false; // the wait for the items has been written to the output once
};

// What a drink held back waits for before it is tried again: not every read, where a window that
// keeps refusing the focus would stall the program for the whole focus wait each time.
struct DrinkWait
{
    // Its window could not take the keyboard focus (hidden, or another window kept it): tried
    // again once the window holds the focus, or has been off screen and is back.
    bool forFocus = false;
    bool windowHiddenSince = false; // the window has been seen off screen since that try
    // Another program held the keyboard (a screen locker): tried again once it is free.
    bool forKeyboard = false;
};

// Index order of the skill arrays. Index 11 is the class skill: Mentalist for class 2,
// Healer for class 8, Psi for any other class.
enum class SkillIndex
{
    Longsword, Shortsword, Mace, PoleArm, Throwing, Staff, Bow, Dagger, Axe, Greatsword,
    MartialArts, ClassSkill, Thief, Brewing
};

// Index order of the statistic arrays.
enum class StatIndex
{
    Strength, Willpower, Charisma, Intelligence, Wisdom, Luck, Constitution, Agility
};

// The game's age codes; -1 before the first read.
enum class AgeIndex
{
    Unknown = -1, ExtremelyYoung, VeryYoung, Young, MiddleAged, Old, VeryOld, Ancient
};

// The game's class bit values.
enum class ClassValue
{
    Fighter = 1, Mentalist = 2, FighterMentalist = 3, MartialArtist = 4, Healer = 8,
    Thief = 16, Paladin = 33, Barbarian = 64
};

// Everything read for one client's character. A "previous" field holds its partner's value
// before the last read, kept only where a change rule needs it.
struct Character
{
    std::string name;        // at most 100 characters, as the game stores it
    std::string displayName; // shown in tabs, titles and notices

    std::int32_t hitPoints = 0;
    std::int32_t maxHitPoints = 0; // 0 means the read is incomplete
    std::int32_t energyPoints = 0;
    std::int32_t maxEnergyPoints = 0;
    std::int32_t quirkPoints = 0;
    std::int32_t primalQuirkPoints = 0;
    std::int32_t arcaneQuirkPoints = 0;
    std::int32_t arcanePoints = 0;
    std::int32_t partyPoints = 0;
    std::int32_t partyExperience = 0;
    std::int32_t partyExperiencePerPoint = 0;
    std::int32_t previousPartyExperiencePerPoint = 0;
    std::int32_t arcaneExperience = 0;
    std::int32_t arcaneExperiencePerPoint = 0;
    std::int32_t previousArcaneExperiencePerPoint = 0;
    std::int32_t counterA = 0;
    std::int32_t counterB = 0;
    std::int32_t youthPotionCount = 0;
    std::int32_t level = 0; // 0 means the read is incomplete

    double experience = 0.0;
    double timerExperience = 0.0;
    std::uint64_t nextLevelExperience = 0;
    sf::Time timerElapsed;
    bool timerRunning = false;
    sf::Time attachedTime;

    std::array<std::int16_t, SkillCount> skillsWithAdditions{};
    std::array<std::int16_t, SkillCount> skills{};
    std::array<std::int16_t, SkillCount> previousSkills{};
    std::int16_t attacksWithAdditions = 0;
    std::int16_t attacks = 0;
    std::array<std::int16_t, StatCount> statsWithAdditions{};
    std::array<std::int16_t, StatCount> stats{};
    std::array<std::int16_t, StatCount> previousStats{};
    std::int16_t age = -1;
    std::int16_t previousAge = -1;
    std::int16_t classValue = 0;
    std::array<std::int16_t, SkillCount> timerSkillGains{};
    std::array<std::int16_t, StatCount> timerStatGains{};

    std::vector<ItemSlot> sack;
    std::vector<ItemSlot> pouch;
    std::vector<ItemSlot> belt;
    ItemSlot rightHand;
    ItemSlot leftHand;
    std::vector<VisibleCrit> visibleCrits;
    std::array<ValueBase, ReadValueCount> valueBases{}; // by the read's value numbers (ValueNumber)
    std::string basesName; // the character whose readings valueBases hold: another is a new start

    // The codes of the sack, pouch, belt and hands as stored all come from the last read pass, of
    // a complete reading, and every one of them arrived: Auto YP plans only from such codes.
    bool itemsReadWhole = false;
    DueDrink dueDrink; // the drink the age rule asked for, while it is not drunk
    // F1 asked for a drink: it is made after the next read, from the codes that read finds.
    bool youthPotionAsked = false;
    PartDrink partDrink; // a list that stopped part-way, finished before any other drink
    DrinkWait drinkWait; // what the next list for this character waits for
    // Another character logged in on the client while this one's drink waited: the display name
    // of the one whose drink was dropped, until the line that says so is written.
    std::string drinkDroppedFor;
};
