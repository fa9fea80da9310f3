#pragma once

#include <cstdint>

namespace platform {

// An opened game-client process, as handed out by a ProcessSystem. A plain value so that
// client records stay copyable; 0 is "no handle". Only the ProcessSystem that opened it
// may read through it or close it.
struct ProcessHandle
{
    std::uint64_t value = 0;

    explicit operator bool() const { return value != 0; }
    friend bool operator==(ProcessHandle, ProcessHandle) = default;
};

} // namespace platform
