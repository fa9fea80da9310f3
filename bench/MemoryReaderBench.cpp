// One full character read's worth of reads (every value of a character, in the order and with
// the addresses the character read uses, 4.35r2 layout) against a running simulated client.
// Counter "syscalls" is the number of system calls per full read (each process read is one
// pread). The reference version reads the texts the plain way, one call per character.
#include "SimProcess.hpp"
#include "client/MemoryReader.hpp"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

constexpr std::uint32_t Base = 0x10000000;
constexpr std::uint32_t NameOffset = 0x1882A3;
constexpr std::uint32_t PlayerOffset = 0x162A10;
constexpr std::uint32_t InventoryOffset = 0x162714;
constexpr std::uint32_t CritsOffset = 0x162734;
// Each value is read twice per full read: once at its own offset less 0x32, and once at its own
// offset in the order BaseSkillOrder gives; the first entry 0x84 is thus first read at 0x52.
constexpr std::uint32_t SkillBase[14] = {0x84, 0x78, 0x7B, 0x85, 0x7A, 0x79, 0x7C,
                                         0x81, 0x7D, 0x77, 0x7E, 0x82, 0x7F, 0x88};
// Base skills in the order the character read takes them.
constexpr int BaseSkillOrder[14] = {9, 1, 5, 4, 2, 6, 8, 10, 12, 13, 7, 11, 0, 3};

// Counts the reads that reach the system.
class CountingProcesses : public platform::ProcessSystem
{
public:
    bool ListProcesses(std::vector<platform::ProcessEntry>& out, std::uint32_t& error) override
    {
        return inner.ListProcesses(out, error);
    }
    std::optional<std::uint32_t> FindModuleBase(std::uint32_t pid, std::string_view name) override
    {
        return inner.FindModuleBase(pid, name);
    }
    platform::ProcessHandle Open(std::uint32_t pid, std::uint32_t& error) override { return inner.Open(pid, error); }
    // Only Read is counted, whether it succeeds or fails; listing, module lookup, opening and
    // closing pass through uncounted.
    bool Read(platform::ProcessHandle h, std::uint32_t a, void* d, std::size_t s, std::uint32_t& error) override
    {
        ++reads;
        return inner.Read(h, a, d, s, error);
    }
    void Close(platform::ProcessHandle h) override { inner.Close(h); }

    platform::ProcessSystem& inner = platform::SystemProcesses();
    // Reset by Run once the client is open, so the reads made while opening it are left out of the
    // counter.
    long reads = 0;
};

// A simulated client with a character filled in, ended when this goes out of scope.
class Sim : public SimProcess
{
public:
    // Command waits for each answer line before the next command is sent, so the character is
    // fully set when the constructor returns; the answers are not checked.
    Sim() : SimProcess({"--no-window"})
    {
        const char* setup[] = {"set name Benchmarkus_Maximus", "set hitPoints 120", "set maxHitPoints 150",
                               "set level 45", "set experience 1234567.5", "set age 3", "set sack 3 0x785C",
                               "set crit 0 kind 1", "set crit 0 name Orc", "set crit 1 kind 2",
                               "set crit 1 name Cave troll", "set crit 2 kind 1", "set crit 2 name Ratling"};
        for (const char* command : setup)
            Command(command);
    }
};

// The plain way: one read per character, four bytes per character of a pointed text.
void PlainTexts(MemoryReader& r, std::string& name, const std::vector<bool>& present,
                std::vector<std::string>& critNames, std::uint32_t crits)
{
    std::uint32_t error = 0;
    name.clear();
    unsigned char byte = 0;
    // One read per byte plus one for the terminating zero, capped at 100 reads or the first failed
    // read: "Benchmarkus_Maximus" takes 19 + 1 = 20 reads.
    for (std::uint32_t i = 0; i < 100 && r.ReadMemory(0, Base + NameOffset + i, &byte, 1, error) && byte != 0; ++i)
        name.push_back(static_cast<char>(byte));
    for (std::size_t e = 0; e < critNames.size(); ++e)
    {
        if (!present[e])
            continue;
        unsigned char unit[4] = {};
        // Here crits is the value read from the crits address, not that address. For entry 1 the
        // text starts at crits + 0xAC + 396 + 0x1A = crits + 0x252, and "Cave troll" takes 10 + 1
        // reads.
        std::uint32_t text = crits + 0xAC + 396 * static_cast<std::uint32_t>(e) + 0x1A;
        for (std::uint32_t i = 0; i < 25 && r.ReadMemory(0, text + i, unit, 4, error) && unit[0] != 0; ++i)
            critNames[e].push_back(static_cast<char>(unit[0]));
    }
}

// Every read of one character, in the character read's order.
void FullRead(MemoryReader& r, bool plainTexts)
{
    const std::uint32_t p = Base + PlayerOffset;
    const std::uint32_t inv = Base + InventoryOffset;
    const std::uint32_t crits = Base + CritsOffset;
    std::string name;
    std::uint32_t d = 0;
    std::uint16_t w = 0;
    std::uint64_t q = 0;
    std::uint8_t b = 0;
    // With ReadString the name is read first; the plain way reads it last, inside PlainTexts,
    // after the crit entries.
    if (!plainTexts)
        r.ReadString(Base + NameOffset, name, 0);
    r.ReadChain3Dword(p, 0x1D0, 0x134, 0x58, d, 0);
    r.ReadChain3Dword(p, 0x1D0, 0x134, 0x5C, d, 0);
    r.ReadChain3Dword(p, 0x1D0, 0x13C, 0x58, d, 0);
    r.ReadChainDword(p, 0x1D0, 0x24, d, 0);
    for (std::uint32_t offset : {0x19Cu, 0x180u, 0x184u, 0x188u, 0x190u, 0x198u, 0x194u, 0x1A4u, 0x1A0u})
        r.ReadPointedDword(p, offset, d, 0);
    // Kept apart because it decides whether the byte at 0x34 is read, so the number of reads per
    // full read depends on this value.
    std::uint32_t level = 0;
    r.ReadChainDword(p, 0x1D0, 0x2C, level, 0);
    r.ReadChainQword(p, 0x1D0, 0x10, q, 0);
    for (std::uint32_t skill : SkillBase)
        r.ReadChainByte(p, 0x1D0, skill - 0x32, b, 0);
    if (level > 0)
        r.ReadChainByte(p, 0x1D0, 0x34, b, 0);
    r.ReadChainByte(p, 0x1D0, 0x30, b, 0);
    for (std::uint32_t i = 0; i < 8; ++i)
        r.ReadChainByte(p, 0x1D0, 0x3B + i, b, 0);
    for (std::uint32_t i = 0; i < 8; ++i)
        r.ReadChainByte(p, 0x1D0, 0x6D + i, b, 0);
    for (int skill : BaseSkillOrder)
        r.ReadChainByte(p, 0x1D0, SkillBase[skill], b, 0);
    r.ReadChainByte(p, 0x1D0, 0x9D, b, 0);
    r.ReadChainByte(p, 0x1D0, 0x6B, b, 0);
    r.ReadPointedDword(inv, 0x2858, d, 0);
    r.ReadPointedDword(inv, 0x2854, d, 0);
    for (std::uint32_t i = 0; i < 30; ++i)
        r.ReadPointedWord(inv, 8 + 116 * i, w, 0);
    for (std::uint32_t i = 0; i < 5; ++i)
        r.ReadPointedWord(inv, 0xFE4 + 116 * i, w, 0);
    for (std::uint32_t i = 0; i < 5; ++i)
        r.ReadPointedWord(inv, 0xDA0 + 116 * i, w, 0);
    r.ReadChain3Word(p, 0x1D0, 0x130, 8, w, 0);
    r.ReadChain3Word(p, 0x1D0, 0x12C, 8, w, 0);
    std::vector<std::string> critNames(20);
    std::vector<bool> present(20);
    // Entries are 396 bytes apart from 0xAC, so entry 2 starts at 0xAC + 792 = 0x3C4 and its kind
    // byte is at 0x3DC. The kind is compared as signed, so bytes 0x80 to 0xFF count as absent like
    // zero; only present entries get three more byte reads and a text.
    for (std::uint32_t i = 0; i < 20; ++i)
    {
        const std::uint32_t entry = 0xAC + 396 * i;
        std::uint8_t kind = 0;
        r.ReadPointedByte(crits, entry + 0x18, kind, 0);
        if (static_cast<std::int8_t>(kind) > 0)
        {
            r.ReadPointedByte(crits, entry + 4, b, 0);
            r.ReadPointedByte(crits, entry + 8, b, 0);
            r.ReadPointedByte(crits, entry + 0xA, b, 0);
            present[i] = true;
            if (!plainTexts)
                r.ReadPointedString(crits, entry + 0x1A, critNames[i], 0);
        }
    }
    // One read takes the value at the crits address as the base of the entries; only entries
    // marked present get their texts read.
    if (plainTexts)
    {
        std::uint32_t critsObject = 0;
        r.ReadDword(crits, critsObject, 0);
        PlainTexts(r, name, present, critNames, critsObject);
    }
    // Keeps the texts read so far from being dropped as unused.
    benchmark::DoNotOptimize(name);
    benchmark::DoNotOptimize(critNames);
}

void Run(benchmark::State& state, bool plainTexts)
{
    // Started again for each benchmark, and ended when Run returns, also on the skip paths.
    Sim sim;
    if (!sim.IsReady())
    {
        state.SkipWithError("the simulated client did not start");
        return;
    }
    CountingProcesses processes;
    MemoryReader reader(processes);
    reader.clients.push_back(MakeClient(static_cast<std::uint32_t>(sim.pid)));
    if (!reader.OpenClient(0))
    {
        state.SkipWithError("cannot open the simulated client");
        return;
    }
    // The counter with kAvgIterations divides the total by the number of iterations, giving reads
    // per full read.
    processes.reads = 0;
    for (auto _ : state)
        FullRead(reader, plainTexts);
    state.counters["syscalls"] =
        benchmark::Counter(static_cast<double>(processes.reads), benchmark::Counter::kAvgIterations);
    // Closed while the simulated client still runs: sim is declared first, so it is ended last,
    // after reader and processes.
    processes.Close(reader.clients[0].processHandle);
}

// The first uses the reader's own text reads; the second reads texts one character per call.
void BM_FullCharacterRead(benchmark::State& state) { Run(state, false); }
void BM_FullCharacterReadPlainTexts(benchmark::State& state) { Run(state, true); }

BENCHMARK(BM_FullCharacterRead)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FullCharacterReadPlainTexts)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
