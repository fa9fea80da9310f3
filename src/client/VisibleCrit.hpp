#pragma once

#include <cstdint>
#include <string>

// One entry of a character's visible-crits table.
struct VisibleCrit
{
    bool present = false;       // the game's entry is in use (its kind byte is above 0)
    std::int32_t kind = 0;      // kind byte as read, signed
    std::int32_t healthPercent = 0;
    std::int32_t classValue = 0;
    std::int32_t state = 0;
    std::string name = "DEFAULT"; // at most 25 characters
};
