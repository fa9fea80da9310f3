#include "SimMemory.hpp"

#include <cerrno>
#include <algorithm>
#include <cstring>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

namespace sim {
namespace {

constexpr LayoutOffsets NewOffsets{0x1882A3, 0x162A10, 0x162714, 0x162734};
constexpr LayoutOffsets OldOffsets{0x17540B, 0x14FB6C, 0x14F870, 0x14F890};

// Module offsets are marked by `from` = Module and resolved per layout in LinkAddress.
constexpr std::uint32_t PlayerSlot = 1, InventorySlot = 2, CritsSlot = 3;

constexpr Link Links[] = {
    {"player", Object::Module, PlayerSlot, Object::Player},
    {"status", Object::Player, 0x1D0, Object::Status},
    {"hitPoints", Object::Status, 0x134, Object::HitPoints},
    {"energy", Object::Status, 0x13C, Object::Energy},
    {"rightHand", Object::Status, 0x130, Object::RightHandItem},
    {"leftHand", Object::Status, 0x12C, Object::LeftHandItem},
    {"inventory", Object::Module, InventorySlot, Object::Inventory},
    {"crits", Object::Module, CritsSlot, Object::Crits},
    {"locker1", Object::Inventory, 0x60, Object::Locker1},
    {"locker2", Object::Locker1, 0x48, Object::Locker2},
    {"locker3", Object::Locker2, 0x14, Object::Locker3},
    {"locker4", Object::Locker3, 8, Object::Locker4},
};

// Sizes of the objects: each reaches past the highest field the game reads in it.
constexpr std::uint32_t ObjectSizes[] = {
    0,                    // Module
    0x200,                // Player: points up to 0x1A4, status pointer at 0x1D0
    0x200,                // Status: skills up to 0x88, pointers up to 0x13C
    0x80,                 // HitPoints: 0x58, 0x5C
    0x80,                 // Energy
    0x20,                 // hand items: code at 8
    0x20,
    0x2900,               // Inventory: counters at 0x2854, 0x2858
    0xAC + 396 * 20 + 64, // Crits: 20 entries of 396 bytes from 0xAC
    0x60,                 // Locker1: pointer at 0x48
    0x20,                 // Locker2: pointer at 0x14
    0x20,                 // Locker3: pointer at 8
    0x4D8 + 116 * 20 + 64 // Locker4: 20 slots of 116 bytes from 0x4D8
};

constexpr std::uint16_t EmptyCode = 0x2020;

void* MapAt(std::uint32_t address, std::size_t size)
{
    void* p = mmap(reinterpret_cast<void*>(static_cast<std::uintptr_t>(address)), size, PROT_READ | PROT_WRITE,
                   MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED_NOREPLACE, -1, 0);
    if (p == MAP_FAILED)
        return nullptr;
    if (p != reinterpret_cast<void*>(static_cast<std::uintptr_t>(address)))
    {
        // Kernels before 4.17 take the flag as a mere hint.
        munmap(p, size);
        return nullptr;
    }
    return p;
}

} // namespace

const LayoutOffsets& OffsetsOf(Layout layout) { return layout == Layout::New ? NewOffsets : OldOffsets; }

bool SimMemory::Create(const std::string& moduleFile, std::string& error)
{
    const long page = sysconf(_SC_PAGESIZE);
    if (MapAt(ModuleBase, ModuleSize) == nullptr)
    {
        error = "cannot map the module at 0x10000000: " + std::string(std::strerror(errno));
        return false;
    }
    // The first page comes from the file, so the process's map names the module there.
    int fd = open(moduleFile.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat info{};
    if (fd < 0 || fstat(fd, &info) != 0 || info.st_size < 1)
    {
        error = "cannot open the module file " + moduleFile;
        if (fd >= 0)
            close(fd);
        return false;
    }
    void* first = mmap(reinterpret_cast<void*>(static_cast<std::uintptr_t>(ModuleBase)), page,
                       PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_FIXED, fd, 0);
    close(fd);
    if (first == MAP_FAILED)
    {
        error = "cannot map the module file: " + std::string(std::strerror(errno));
        return false;
    }
    // A short file leaves the rest of its page zero; the header bytes are of no interest.
    std::memset(first, 0, static_cast<std::size_t>(std::min<long>(page, info.st_size)));
    if (MapAt(ArenaBase, ArenaSize) == nullptr)
    {
        error = "cannot map the arena at 0x20000000: " + std::string(std::strerror(errno));
        return false;
    }

    for (Layout layout : {Layout::New, Layout::Old})
    {
        auto& table = objects[static_cast<int>(layout)];
        table[static_cast<int>(Object::Module)] = ModuleBase;
        for (int object = 1; object < static_cast<int>(Object::Count); ++object)
            table[object] = Allocate(ObjectSizes[object], false);
        for (const Link& link : Links)
            RestoreLink(layout, link);
        // Every slot the game reads starts empty.
        std::uint32_t inventory = Address(layout, Object::Inventory);
        for (std::uint32_t i = 0; i < 30; ++i)
            Write(inventory + 8 + 116 * i, &EmptyCode, 2);
        for (std::uint32_t i = 0; i < 5; ++i)
        {
            Write(inventory + 0xDA0 + 116 * i, &EmptyCode, 2);
            Write(inventory + 0xFE4 + 116 * i, &EmptyCode, 2);
        }
        Write(Address(layout, Object::RightHandItem) + 8, &EmptyCode, 2);
        Write(Address(layout, Object::LeftHandItem) + 8, &EmptyCode, 2);
        for (std::uint32_t i = 0; i < 20; ++i)
            Write(Address(layout, Object::Locker4) + 0x4D8 + 116 * i, &EmptyCode, 2);
    }
    return true;
}

std::uint32_t SimMemory::Address(Layout layout, Object object) const
{
    return objects[static_cast<int>(layout)][static_cast<int>(object)];
}

std::uint32_t SimMemory::NameAddress(Layout layout) const { return ModuleBase + OffsetsOf(layout).name; }

const Link* SimMemory::FindLink(const std::string& name)
{
    for (const Link& link : Links)
        if (name == link.name)
            return &link;
    return nullptr;
}

std::uint32_t SimMemory::LinkAddress(Layout layout, const Link& link) const
{
    if (link.from != Object::Module)
        return Address(layout, link.from) + link.offset;
    const LayoutOffsets& offsets = OffsetsOf(layout);
    std::uint32_t moduleOffset = link.offset == PlayerSlot ? offsets.player
                                 : link.offset == InventorySlot ? offsets.inventory
                                                                : offsets.crits;
    return ModuleBase + moduleOffset;
}

void SimMemory::SetLink(Layout layout, const Link& link, std::uint32_t target)
{
    WriteU32(LinkAddress(layout, link), target);
}

void SimMemory::RestoreLink(Layout layout, const Link& link) { SetLink(layout, link, Address(layout, link.to)); }

std::uint32_t SimMemory::Allocate(std::uint32_t size, bool atEdge)
{
    if (!atEdge)
    {
        std::uint32_t rounded = (size + 15) & ~15u;
        if (size == 0 || rounded > ArenaBase + ArenaSize - arenaNext)
            return 0;
        std::uint32_t address = arenaNext;
        arenaNext += rounded;
        return address;
    }
    // Each edge block gets its own 64 KiB slot, so the page after it stays unmapped.
    const std::uint32_t page = static_cast<std::uint32_t>(sysconf(_SC_PAGESIZE));
    if (size == 0 || size > 0x10000 - page)
        return 0;
    std::uint32_t mapped = (size + page - 1) / page * page;
    while (edgeNext < EdgeAreaBase + 0x1000000)
    {
        std::uint32_t slot = edgeNext;
        edgeNext += 0x10000;
        if (MapAt(slot, mapped) != nullptr)
            return slot + mapped - size;
    }
    return 0;
}

bool SimMemory::Write(std::uint32_t address, const void* data, std::size_t size) const
{
    iovec local{const_cast<void*>(data), size};
    iovec remote{reinterpret_cast<void*>(static_cast<std::uintptr_t>(address)), size};
    return process_vm_writev(getpid(), &local, 1, &remote, 1, 0) == static_cast<ssize_t>(size);
}

bool SimMemory::Read(std::uint32_t address, void* data, std::size_t size) const
{
    iovec local{data, size};
    iovec remote{reinterpret_cast<void*>(static_cast<std::uintptr_t>(address)), size};
    return process_vm_readv(getpid(), &local, 1, &remote, 1, 0) == static_cast<ssize_t>(size);
}

bool SimMemory::WriteU32(std::uint32_t address, std::uint32_t value) const
{
    unsigned char bytes[4] = {static_cast<unsigned char>(value), static_cast<unsigned char>(value >> 8),
                              static_cast<unsigned char>(value >> 16), static_cast<unsigned char>(value >> 24)};
    return Write(address, bytes, 4);
}

} // namespace sim
