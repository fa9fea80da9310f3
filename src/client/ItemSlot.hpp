#pragma once

#include <cstdint>
#include <string>

// The game's 16-bit item code. Two blanks (0x2020) mark an empty slot.
using ItemCode = std::int16_t;
inline constexpr ItemCode EmptyItemCode = 0x2020;

// Codes are written in texts and file names as signed decimal numbers.
inline std::string ItemCodeText(ItemCode code) { return std::to_string(code); }

// One slot of a container, a hand or a locker. The first five fields are the 12-byte item
// record of the locker database, written field by field (never as a struct image).
struct ItemSlot
{
    ItemCode code = EmptyItemCode;
    std::uint8_t reserved1 = 0;
    std::uint8_t reserved2 = 0;
    std::int32_t reserved3 = 0;
    std::int32_t reserved4 = 0;
    bool highlighted = false; // under the mouse in the locker grid
};
