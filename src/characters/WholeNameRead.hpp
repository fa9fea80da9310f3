#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

class MemoryReader;

// The name in these bytes when it was written whole: not empty, no control bytes (below 0x20
// or 0x7F) and ended by its 0 byte within the bytes given. A name caught half written during a
// login, or a stray text with no end, gives none.
std::optional<std::string> WholeName(const unsigned char* bytes, std::size_t count);

// Reads up to 100 bytes of the client's name text at address (as far as the memory is
// readable) and applies WholeName. None for a bad index, a null handle or a failed read.
std::optional<std::string> ReadWholeName(MemoryReader& reader, int clientIndex, std::uint32_t address);
