#include "characters/WholeNameRead.hpp"

#include "client/MemoryReader.hpp"

namespace {

// The character read takes at most this many bytes of the name.
constexpr std::size_t NameLimit = 100;
constexpr std::size_t Chunk = 4;

} // namespace

std::optional<std::string> WholeName(const unsigned char* bytes, std::size_t count)
{
    std::string name;
    for (std::size_t i = 0; i < count; ++i)
    {
        const unsigned char c = bytes[i];
        if (c == 0)
        {
            if (name.empty())
                return std::nullopt;
            return name;
        }
        if (c < 0x20 || c == 0x7F)
            return std::nullopt;
        name.push_back(static_cast<char>(c));
    }
    return std::nullopt; // no end within the bytes read
}

std::optional<std::string> ReadWholeName(MemoryReader& reader, int clientIndex, std::uint32_t address)
{
    unsigned char bytes[NameLimit];
    std::uint32_t error = 0;
    if (reader.ReadMemory(clientIndex, address, bytes, NameLimit, error))
        return WholeName(bytes, NameLimit);
    // The text may lie near the end of readable memory: take what can be read, a few bytes at a time.
    std::size_t readable = 0;
    while (readable < NameLimit && reader.ReadMemory(clientIndex, address + static_cast<std::uint32_t>(readable),
                                       bytes + readable, Chunk, error))
        readable += Chunk;
    return WholeName(bytes, readable);
}
