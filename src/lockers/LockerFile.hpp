#pragma once

#include "lockers/LockerRecords.hpp"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The two layouts of the locker database file. Older files are unmarked: they begin with the
// character count and their lockers have no notes. Only the marked layout is written.
enum class LockerLayout
{
    Unmarked,
    Marked,
};

inline constexpr std::int32_t LockerFileMarker = -2;

// The layout a file's first four bytes announce (-1 and -2 mark it; a shorter file reads as 0).
LockerLayout ChooseLockerLayout(std::string_view bytes);

// What a read of the file gives: the characters read completely, in file order, and where and
// why reading stopped when the file did not hold what its counts promise.
struct LockerFileRead
{
    std::int32_t declaredCount = 0; // the stored character count; 0 when the file has none
    LockerDatabase characters;
    bool complete = true;
    std::size_t stopOffset = 0;     // byte at which reading gave up
    std::string stopReason;
};

// Reads a whole file image. Every count and length is checked against the bytes left, so a
// short or damaged file costs no more time or memory than its own size.
LockerFileRead ReadLockerFile(std::string_view bytes, LockerLayout layout);

// The marked file image of a database: 12 bytes per slot, the code then ten zero bytes.
std::string WriteLockerFile(const LockerDatabase& database);

// Old characters were stored with 25 lockers; two "Not Used" lockers bring them to 27. True
// when the character was expanded.
bool ExpandLockersTo27(CharacterLockers& character);
