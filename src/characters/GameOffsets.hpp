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
inline constexpr std::uint32_t Status = 0x1D0;     // player object -> status object
inline constexpr std::uint32_t HitPoints = 0x134;  // status -> hit-points object
inline constexpr std::uint32_t Energy = 0x13C;     // status -> energy object
inline constexpr std::uint32_t RightHand = 0x130;  // status -> right-hand item object
inline constexpr std::uint32_t LeftHand = 0x12C;   // status -> left-hand item object
inline constexpr std::uint32_t HandItemCode = 8;   // item object -> item code
inline constexpr std::uint32_t SackEntries = 0x8;  // inventory object -> first sack entry
inline constexpr std::uint32_t BeltEntries = 0xDA0;
inline constexpr std::uint32_t PouchEntries = 0xFE4;
inline constexpr std::uint32_t ItemEntrySize = 116;
inline constexpr std::uint32_t CounterA = 0x2854; // inventory object -> counter A
inline constexpr std::uint32_t CounterB = 0x2858;
inline constexpr std::uint32_t CritEntries = 0xAC; // visible-crits table -> entry 0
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
