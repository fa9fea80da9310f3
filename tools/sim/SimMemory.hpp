#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The simulated client's memory: a module mapped from a file at a fixed base below 4 GiB and
// the game's objects in an arena below 4 GiB, laid out twice, once for each client version.
namespace sim {

// "New" is the client whose window title carries 4.35r2.
enum class Layout
{
    New,
    Old
};

// The game's objects that pointers lead to (one set per layout).
enum class Object
{
    Module, // the module itself (not per layout; its base)
    Player,
    Status,
    HitPoints,
    Energy,
    RightHandItem,
    LeftHandItem,
    Inventory,
    Crits,
    Locker1,
    Locker2,
    Locker3,
    Locker4,
    Count
};

// A pointer the game keeps: where it is stored (an object of the layout plus an offset, or a
// module offset) and the object it leads to.
struct Link
{
    const char* name;
    Object from;
    std::uint32_t offset; // into `from`; for Object::Module a module offset that differs per layout
    Object to;
};

inline constexpr std::uint32_t ModuleBase = 0x10000000;
inline constexpr std::uint32_t ModuleSize = 0x190000; // past the highest module offset in use
inline constexpr std::uint32_t ArenaBase = 0x20000000;
inline constexpr std::uint32_t ArenaSize = 16 << 20;
inline constexpr std::uint32_t EdgeAreaBase = 0x30000000;

class SimMemory
{
public:
    // Maps the module (first page from moduleFile, the rest anonymous, as a Wine image often
    // looks) and the arena, then lays out both layouts. False with a message on failure.
    bool Create(const std::string& moduleFile, std::string& error);

    std::uint32_t Address(Layout layout, Object object) const;
    std::uint32_t NameAddress(Layout layout) const;

    // The link named `name` ("player", "status", ... "locker4"); nullptr when unknown.
    static const Link* FindLink(const std::string& name);
    std::uint32_t LinkAddress(Layout layout, const Link& link) const;
    // Points the link at `target` (0 breaks it) or back at its object.
    void SetLink(Layout layout, const Link& link, std::uint32_t target);
    void RestoreLink(Layout layout, const Link& link);

    // Zeroed memory below 4 GiB. With atEdge the block ends where the mapping ends: the byte
    // after it is unmapped. 0 when there is no room.
    std::uint32_t Allocate(std::uint32_t size, bool atEdge);

    // Writes and reads through the kernel's checked copy, so a bad address gives false instead
    // of a crash.
    bool Write(std::uint32_t address, const void* data, std::size_t size) const;
    bool Read(std::uint32_t address, void* data, std::size_t size) const;
    bool WriteU32(std::uint32_t address, std::uint32_t value) const;

private:
    std::uint32_t objects[2][static_cast<int>(Object::Count)] = {};
    std::uint32_t arenaNext = ArenaBase;
    std::uint32_t edgeNext = EdgeAreaBase;
};

// Module offsets of the two layouts.
struct LayoutOffsets
{
    std::uint32_t name;
    std::uint32_t player;
    std::uint32_t inventory;
    std::uint32_t crits;
};
const LayoutOffsets& OffsetsOf(Layout layout);

} // namespace sim
