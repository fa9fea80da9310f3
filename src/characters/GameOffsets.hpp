#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// The place of the character's data in the game client's memory. Two client versions lay it
// out differently; a client whose window title names "4.35r2" selects the second layout, and
// once any client has done so every client is read that way until the program ends.
struct GameOffsets
{
    bool version435r2 = false; // set by a client title containing "4.35r2"; never cleared
    std::uint32_t nameOffset = 0;                     // module offset of the name text itself
    std::array<std::uint32_t, 3> hitPointsChain{};    // player object -> status -> hit points
    std::array<std::uint32_t, 3> maxHitPointsChain{}; // player object -> status -> max hit points
    std::uint32_t counterObjectOffset = 0;   // module offset of the inventory object pointer
    std::uint32_t inventoryObjectOffset = 0; // the same pointer, for containers and the open locker
    std::uint32_t visibleCritsOffset = 0;    // module offset of the visible-crits table pointer
};

// The module offsets of one layout.
struct GameLayout
{
    std::uint32_t nameOffset;
    std::uint32_t playerObjectOffset;
    std::uint32_t inventoryObjectOffset;
    std::uint32_t visibleCritsOffset;
};

inline constexpr GameLayout Layout435r2{0x1882A3, 0x162A10, 0x162714, 0x162734};
inline constexpr GameLayout LayoutClassic{0x17540B, 0x14FB6C, 0x14F870, 0x14F890};

// Offsets inside the game's objects, the same in both layouts.
namespace gameobject {
// Player object.
inline constexpr std::uint32_t Status = 0x1D0; // -> status object
namespace player {
inline constexpr std::uint32_t QuirkPoints = 0x180;
inline constexpr std::uint32_t PrimalQuirkPoints = 0x184;
inline constexpr std::uint32_t ArcaneQuirkPoints = 0x188;
inline constexpr std::uint32_t PartyPoints = 0x190;
inline constexpr std::uint32_t PartyExperience = 0x194;
inline constexpr std::uint32_t PartyExperiencePerPoint = 0x198;
inline constexpr std::uint32_t ArcanePoints = 0x19C;
inline constexpr std::uint32_t ArcaneExperience = 0x1A0;
inline constexpr std::uint32_t ArcaneExperiencePerPoint = 0x1A4;
} // namespace player

// Status object.
inline constexpr std::uint32_t HitPoints = 0x134; // -> hit-points object
inline constexpr std::uint32_t Energy = 0x13C;    // -> energy object
inline constexpr std::uint32_t RightHand = 0x130; // -> right-hand item object
inline constexpr std::uint32_t LeftHand = 0x12C;  // -> left-hand item object
inline constexpr std::uint32_t ExperienceQword = 0x10;
inline constexpr std::uint32_t MaxEnergyDword = 0x24;
inline constexpr std::uint32_t LevelDword = 0x2C;
inline constexpr std::uint32_t ClassByte = 0x30;
inline constexpr std::uint32_t AgeByte = 0x34;
inline constexpr std::uint32_t FirstBaseStat = 0x6D; // eight bytes in the game's order
inline constexpr std::uint32_t BaseAttacks = 0x9D;
// Base skills by SkillIndex.
inline constexpr std::uint32_t BaseSkillOffset[14] = {
    0x84, 0x78, 0x7B, 0x85, 0x7A, 0x79, 0x7C, 0x81, 0x7D, 0x77, 0x7E, 0x82, 0x7F, 0x88};
// Every statistic, skill and attack value with additions lies this far below its base value.
inline constexpr std::uint32_t AdditionsBelowBase = 0x32;

// Hit-points and energy objects.
inline constexpr std::uint32_t HitPointsDword = 0x58;
inline constexpr std::uint32_t MaxHitPointsDword = 0x5C;
inline constexpr std::uint32_t EnergyDword = 0x58;

// Item objects of the hands.
inline constexpr std::uint32_t HandItemCode = 8;

// Inventory object: 116-byte item entries whose first word is the item code.
inline constexpr std::uint32_t SackEntries = 0x8;
inline constexpr std::uint32_t BeltEntries = 0xDA0;
inline constexpr std::uint32_t PouchEntries = 0xFE4;
inline constexpr std::uint32_t ItemEntrySize = 116;
inline constexpr std::uint32_t CounterA = 0x2854;
inline constexpr std::uint32_t CounterB = 0x2858;

// The locker open in the game: inventory object -> +0x60 -> +0x48 -> +0x14 -> +8 -> an object
// whose 20 item entries of 116 bytes start at 0x4D8, each beginning with its item code.
inline constexpr std::uint32_t OpenLockerChain[4] = {0x60, 0x48, 0x14, 8};
inline constexpr std::uint32_t OpenLockerEntries = 0x4D8;

// Visible-crits table: 20 entries of 396 bytes.
inline constexpr std::uint32_t CritEntries = 0xAC;
inline constexpr std::uint32_t CritEntrySize = 396;
inline constexpr std::uint32_t CritHealth = 4;
inline constexpr std::uint32_t CritClass = 8;
inline constexpr std::uint32_t CritState = 0xA;
inline constexpr std::uint32_t CritKind = 0x18;
inline constexpr std::uint32_t CritName = 0x1A;
} // namespace gameobject

// True when a client window title selects the 4.35r2 layout.
bool TitleSelects435r2(std::string_view windowTitle);

// The layout the flag selects.
const GameLayout& LayoutFor(bool version435r2);

// Sets the flag when the title selects 4.35r2 (never clears it) and rewrites every offset
// from the layout the flag now selects.
void ChooseGameOffsets(GameOffsets& offsets, std::string_view windowTitle);

// Rewrites every offset from the layout the flag selects.
void WriteGameOffsets(GameOffsets& offsets);
