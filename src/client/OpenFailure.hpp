#pragma once

#include <cstdint>

// Why a game client's process could not be opened, and so what the client scan does with it.
enum class OpenFailure
{
    Refused,   // no permission: it will not change while the process runs; reported once, left alone
    Gone,      // the process ended during the scan: simply no client
    Temporary, // out of descriptors or memory, or anything else: reported once, tried at every scan
};

// The kind of failure for the system's error number (errno on Linux).
OpenFailure ClassifyOpenFailure(std::uint32_t error);

// True when a failed read's error says the process has ended: its memory is gone, so no read of
// it will succeed again.
bool MeansProcessEnded(std::uint32_t error);
