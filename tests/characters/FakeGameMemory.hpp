#pragma once

// An in-memory game client for the character-read tests: sparse little-endian memory per
// process, a log of every read, and a builder that lays a character out as the game does.
// (A log of every read is what the shared fake process system lacks: the tests check the
// order and place of each read through it.)

#include "GameCharacterSample.hpp"

#include "characters/GameOffsets.hpp"
#include "fakes/FakeProcessSystem.hpp"
#include "platform/ProcessSystem.hpp"

#include <array>
#include <bit>
#include <cerrno>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace fakegame {

// Memory of one process, mapped page by page as it is written.
class Memory
{
public:
    void Put(std::uint32_t address, const void* bytes, std::size_t size)
    {
        const auto* b = static_cast<const unsigned char*>(bytes);
        for (std::size_t i = 0; i < size; ++i)
        {
            const std::uint32_t a = static_cast<std::uint32_t>(address + i);
            pages[a / PageSize][a % PageSize] = b[i];
        }
    }
    void Put8(std::uint32_t address, std::uint8_t v) { Put(address, &v, 1); }
    void Put16(std::uint32_t address, std::uint16_t v)
    {
        const unsigned char b[2] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8)};
        Put(address, b, 2);
    }
    void Put32(std::uint32_t address, std::uint32_t v)
    {
        unsigned char b[4];
        for (int i = 0; i < 4; ++i)
            b[i] = static_cast<unsigned char>(v >> (8 * i));
        Put(address, b, 4);
    }
    void Put64(std::uint32_t address, std::uint64_t v)
    {
        unsigned char b[8];
        for (int i = 0; i < 8; ++i)
            b[i] = static_cast<unsigned char>(v >> (8 * i));
        Put(address, b, 8);
    }
    void PutText(std::uint32_t address, const std::string& text)
    {
        Put(address, text.data(), text.size());
        Put8(static_cast<std::uint32_t>(address + text.size()), 0);
    }
    // Maps a zero-filled page range, so reads there succeed.
    void Map(std::uint32_t address, std::size_t size)
    {
        for (std::uint64_t a = address / PageSize; a <= (address + size - 1) / PageSize; ++a)
            pages[static_cast<std::uint32_t>(a)];
    }
    void Unmap(std::uint32_t address) { pages.erase(address / PageSize); }

    bool Read(std::uint32_t address, void* destination, std::size_t size) const
    {
        auto* d = static_cast<unsigned char*>(destination);
        for (std::size_t i = 0; i < size; ++i)
        {
            const std::uint64_t a64 = static_cast<std::uint64_t>(address) + i;
            if (a64 > 0xFFFFFFFFu)
                return false;
            const auto a = static_cast<std::uint32_t>(a64);
            auto page = pages.find(a / PageSize);
            if (page == pages.end())
                return false;
            d[i] = page->second[a % PageSize];
        }
        return true;
    }

private:
    static constexpr std::uint32_t PageSize = 4096;
    std::map<std::uint32_t, std::array<unsigned char, PageSize>> pages;
};

struct ReadRecord
{
    std::uint32_t processId;
    std::uint32_t address;
    std::size_t size;
    bool succeeded;
};

// Processes "drakkar.exe" whose memory the tests write; the handle of a process is its id.
class Processes : public platform::ProcessSystem
{
public:
    Memory& Process(std::uint32_t processId) { return memories[processId]; }

    bool ListProcesses(std::vector<platform::ProcessEntry>& out, std::uint32_t&) override
    {
        out.clear();
        for (const auto& [processId, memory] : memories)
            out.push_back({processId, "drakkar.exe"});
        return true;
    }
    std::optional<std::uint32_t> FindModuleBase(std::uint32_t, std::string_view) override
    {
        return std::nullopt;
    }
    platform::ProcessHandle Open(std::uint32_t processId, std::uint32_t&) override
    {
        return platform::ProcessHandle{processId};
    }
    bool Read(platform::ProcessHandle handle, std::uint32_t address, void* destination,
              std::size_t size, std::uint32_t& error) override
    {
        const auto processId = static_cast<std::uint32_t>(handle.value);
        auto memory = memories.find(processId);
        const bool ok = handle && memory != memories.end() && memory->second.Read(address, destination, size);
        if (!ok)
            error = EFAULT;
        log.push_back({processId, address, size, ok});
        return ok;
    }
    void Close(platform::ProcessHandle) override {}

    std::vector<ReadRecord> log;

private:
    std::map<std::uint32_t, Memory> memories;
};

// The addresses of the game's objects for one layout of one process.
struct GameAddresses
{
    std::uint32_t base;
    GameLayout layout;
    std::uint32_t player, status, hitPoints, energy, rightHand, leftHand, inventory, crits;

    GameAddresses(std::uint32_t base, const GameLayout& layout, std::uint32_t objects)
        : base(base), layout(layout), player(objects), status(objects + 0x1000),
          hitPoints(objects + 0x2000), energy(objects + 0x3000), rightHand(objects + 0x4000),
          leftHand(objects + 0x5000), inventory(objects + 0x10000), crits(objects + 0x20000)
    {
    }
    std::uint32_t Name() const { return base + layout.nameOffset; }
    std::uint32_t Sack(int i) const { return inventory + 8 + 116 * static_cast<std::uint32_t>(i); }
    std::uint32_t Pouch(int i) const { return inventory + 0xFE4 + 116 * static_cast<std::uint32_t>(i); }
    std::uint32_t Belt(int i) const { return inventory + 0xDA0 + 116 * static_cast<std::uint32_t>(i); }
    std::uint32_t Crit(int i) const { return crits + 0xAC + 396 * static_cast<std::uint32_t>(i); }
};

// The same writes into a process of the shared fake process system, for tests that need what
// only it does (processes that end, or are ending while still listed).
class ProcessMemory
{
public:
    ProcessMemory(FakeProcessSystem& system, std::uint32_t processId) : system(system), processId(processId) {}

    void Map(std::uint32_t address, std::size_t size) { system.Map(processId, address, size); }
    void Put(std::uint32_t address, const void* bytes, std::size_t size) { system.Write(processId, address, bytes, size); }
    void Put8(std::uint32_t address, std::uint8_t v) { Put(address, &v, 1); }
    void Put16(std::uint32_t address, std::uint16_t v)
    {
        const unsigned char b[2] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8)};
        Put(address, b, 2);
    }
    void Put32(std::uint32_t address, std::uint32_t v) { system.WriteU32(processId, address, v); }
    void Put64(std::uint32_t address, std::uint64_t v)
    {
        unsigned char b[8];
        for (int i = 0; i < 8; ++i)
            b[i] = static_cast<unsigned char>(v >> (8 * i));
        Put(address, b, 8);
    }
    void PutText(std::uint32_t address, const std::string& text) { system.WriteText(processId, address, text); }

private:
    FakeProcessSystem& system;
    std::uint32_t processId;
};

// Writes the whole character and every pointer that leads to it (into a Memory or a
// ProcessMemory).
template <class Target>
void Place(Target& m, const GameAddresses& a, const GameCharacter& c)
{
    m.Map(a.base, 0x200000); // the module image, zero where nothing is written
    m.Map(a.player, 0x30000);
    m.PutText(a.Name(), c.name);
    m.Put32(a.base + a.layout.playerObjectOffset, a.player);
    m.Put32(a.base + a.layout.inventoryObjectOffset, a.inventory);
    m.Put32(a.base + a.layout.visibleCritsOffset, a.crits);
    m.Put32(a.player + 0x1D0, a.status);
    m.Put32(a.status + 0x134, a.hitPoints);
    m.Put32(a.status + 0x13C, a.energy);
    m.Put32(a.status + 0x130, a.rightHand);
    m.Put32(a.status + 0x12C, a.leftHand);
    m.Put32(a.hitPoints + 0x58, c.hitPoints);
    m.Put32(a.hitPoints + 0x5C, c.maxHitPoints);
    m.Put32(a.energy + 0x58, c.energyPoints);
    m.Put32(a.status + 0x24, c.maxEnergyPoints);
    m.Put32(a.player + 0x180, c.quirkPoints);
    m.Put32(a.player + 0x184, c.primalQuirkPoints);
    m.Put32(a.player + 0x188, c.arcaneQuirkPoints);
    m.Put32(a.player + 0x190, c.partyPoints);
    m.Put32(a.player + 0x194, c.partyExperience);
    m.Put32(a.player + 0x198, c.partyExperiencePerPoint);
    m.Put32(a.player + 0x19C, c.arcanePoints);
    m.Put32(a.player + 0x1A0, c.arcaneExperience);
    m.Put32(a.player + 0x1A4, c.arcaneExperiencePerPoint);
    m.Put64(a.status + 0x10, std::bit_cast<std::uint64_t>(c.experience));
    m.Put32(a.status + 0x2C, c.level);
    m.Put8(a.status + 0x30, c.classValue);
    m.Put8(a.status + 0x34, c.age);
    for (int g = 0; g < StatCount; ++g)
    {
        m.Put8(a.status + 0x3B + static_cast<std::uint32_t>(g), c.statsWithAdditions[GameStatOrder[g]]);
        m.Put8(a.status + 0x6D + static_cast<std::uint32_t>(g), c.stats[GameStatOrder[g]]);
    }
    for (int s = 0; s < SkillCount; ++s)
    {
        m.Put8(a.status + SkillOffset[s], c.skills[s]);
        m.Put8(a.status + SkillOffset[s] - 0x32, c.skillsWithAdditions[s]);
    }
    m.Put8(a.status + 0x9D, c.attacks);
    m.Put8(a.status + 0x6B, c.attacksWithAdditions);
    m.Put32(a.inventory + 0x2854, c.counterA);
    m.Put32(a.inventory + 0x2858, c.counterB);
    for (int i = 0; i < SackSlotCount; ++i)
        m.Put16(a.Sack(i), c.sack[i]);
    for (int i = 0; i < PouchSlotCount; ++i)
        m.Put16(a.Pouch(i), c.pouch[i]);
    for (int i = 0; i < BeltSlotCount; ++i)
        m.Put16(a.Belt(i), c.belt[i]);
    m.Put16(a.rightHand + 8, c.rightHand);
    m.Put16(a.leftHand + 8, c.leftHand);
    for (int i = 0; i < VisibleCritCount; ++i)
    {
        const GameCharacter::Crit& crit = c.crits[i];
        m.Put8(a.Crit(i) + 0x18, crit.kind);
        m.Put8(a.Crit(i) + 4, crit.health);
        m.Put8(a.Crit(i) + 8, crit.classValue);
        m.Put8(a.Crit(i) + 0xA, crit.state);
        m.PutText(a.Crit(i) + 0x1A, crit.name);
    }
}

} // namespace fakegame
