/*
 * Reads the twenty item codes of the game's open locker from a client process. ReadOpenLocker
 * first checks the client index and handle. Then, for every slot, it reads the module pointer,
 * walks the four-link chain with ReadPointer and takes the first two bytes of the slot's entry. A
 * failure marks the whole read Failed, but the remaining slots are still read.
 */
#include "characters/OpenLockerRead.hpp"

#include "characters/GameOffsets.hpp"
#include "client/MemoryReader.hpp"

namespace {

// The lowest byte comes first: bytes 01 02 00 00 give 0x201, which is 513.
std::uint32_t LittleEndian32(const unsigned char* bytes)
{
    return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
           static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

// On failure, out is left unchanged and error holds the reader's code.
bool ReadPointer(MemoryReader& reader, int clientIndex, std::uint32_t address, std::uint32_t& out,
    std::uint32_t& error)
{
    unsigned char bytes[4];
    if (!reader.ReadMemory(clientIndex, address, bytes, sizeof bytes, error))
        return false;
    out = LittleEndian32(bytes);
    return true;
}

} // namespace

OpenLockerRead ReadOpenLocker(MemoryReader& reader, int clientIndex, std::uint32_t inventoryObjectOffset)
{
    OpenLockerRead result;
    if (clientIndex < 0 || clientIndex >= static_cast<int>(reader.clients.size()))
    {
        result.outcome = OpenLockerRead::Outcome::NoClient;
        return result;
    }
    const Client& client = reader.clients[static_cast<std::size_t>(clientIndex)];
    if (!client.processHandle)
    {
        result.outcome = OpenLockerRead::Outcome::NullHandle;
        return result;
    }

    bool allRead = true;
    for (std::uint32_t slot = 0; slot < result.codes.size(); ++slot)
    {
        // Every slot follows the whole chain again, as the game may move the locker's objects.
        std::uint32_t error = 0;
        std::uint32_t pointer = 0;
        if (!ReadPointer(reader, clientIndex, client.moduleBase + inventoryObjectOffset, pointer, error))
        {
            // Only the error of the earliest slot whose module read failed is kept.
            if (!result.firstReadFailed)
            {
                result.firstReadFailed = true;
                result.firstReadError = error;
            }
            allRead = false;
            continue;
        }
        bool chainRead = true;
        for (std::uint32_t offset : gameobject::OpenLockerChain)
        {
            // pointer is both the base and the target, so each link replaces it with the next
            // object's address.
            if (!ReadPointer(reader, clientIndex, pointer + offset, pointer, error))
            {
                chainRead = false;
                break;
            }
        }
        unsigned char code[2];
        const std::uint32_t entry = pointer + gameobject::OpenLockerEntries + gameobject::ItemEntrySize * slot;
        if (!chainRead || !reader.ReadMemory(clientIndex, entry, code, sizeof code, error))
        {
            allRead = false;
            continue;
        }
        // The code is little endian: bytes 0x34 0x12 give 0x1234.
        result.codes[slot] = static_cast<ItemCode>(static_cast<std::uint16_t>(code[0] | code[1] << 8));
    }
    result.outcome = allRead ? OpenLockerRead::Outcome::Read : OpenLockerRead::Outcome::Failed;
    return result;
}
