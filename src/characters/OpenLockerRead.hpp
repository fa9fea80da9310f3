#pragma once

#include "client/ItemSlot.hpp"

#include <array>
#include <cstdint>

class MemoryReader;

// The item codes of the locker open in a game client, read through its pointer chain.
struct OpenLockerRead
{
    enum class Outcome
    {
        Read,       // every read of every slot's chain succeeded
        NoClient,   // the index names no client
        NullHandle, // the client has no process handle
        Failed,     // some read failed; codes must not be used
    };

    Outcome outcome = Outcome::Failed;
    std::array<ItemCode, 20> codes{};
    bool firstReadFailed = false;   // the chain's first read (at the module) failed
    std::uint32_t firstReadError = 0; // its system error
};

// Follows the open locker's chain from the start for each of the 20 slots (module base +
// inventoryObjectOffset, then the chain's four links, then the slot's entry) and takes each
// slot's two-byte code. Only an all-successful read counts: a locker half read while the game
// changes it would otherwise store codes it never held.
OpenLockerRead ReadOpenLocker(MemoryReader& reader, int clientIndex, std::uint32_t inventoryObjectOffset);
