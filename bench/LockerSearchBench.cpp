// The locker search on a large database: 1,000 characters of 27 lockers (540,000 slots, about
// half of them holding one of 3,000 item codes) and a keyword matching 300 codes. The indexed
// search is what a keystroke costs while the database is unchanged; the rebuild is the one
// pass a keystroke costs after a change; the reference scans every slot for every matched code.
#include "lockers/LockerSearch.hpp"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr int Characters = 1000;
constexpr int LockersPerCharacter = 27;
constexpr int DistinctCodes = 3000;
constexpr int MatchingCodes = 300;

struct Fixture
{
    LockerDatabase database;
    std::vector<KeywordPair> keywords;
};

// Built once and copied for each character, so the 27 named lockers are not made again 1,000
// times.
CharacterLockers Prototype()
{
    CharacterLockers character("");
    for (int l = 0; l < LockersPerCharacter; ++l)
        character.lockers.emplace_back("Locker " + std::to_string(l), " Town,");
    return character;
}

const Fixture& Data()
{
    static const Fixture fixture = [] {
        Fixture f;
        const CharacterLockers prototype = Prototype();
        // A fixed seed makes the data the same on every run. next() drops the low 8 bits, the ones
        // of this kind of generator that repeat soonest.
        std::uint32_t state = 12345;
        const auto next = [&state] {
            state = state * 1664525u + 1013904223u;
            return state >> 8;
        };
        for (int c = 0; c < Characters; ++c)
        {
            CharacterLockers character = prototype;
            character.characterName = "Character" + std::to_string(c);
            for (Locker& locker : character.lockers)
                for (ItemSlot& slot : locker.slots)
                    if (next() % 2 == 0)
                        slot.code = static_cast<ItemCode>(1 + next() % DistinctCodes);
            f.database.push_back(std::move(character));
        }
        // Only codes 1 to 300 are named "Rune Blade …"; the rest are "Plain Item …", so "blade"
        // can match at most those 300.
        for (int code = 1; code <= DistinctCodes; ++code)
        {
            const bool matches = code <= MatchingCodes;
            f.keywords.push_back({std::to_string(code), (matches ? "Rune Blade " : "Plain Item ") + std::to_string(code)});
        }
        return f;
    }();
    return fixture;
}

// The plain search: every slot of every locker for each matched code.
std::vector<std::string> ReferenceSearch(const std::string& text, const Fixture& f)
{
    std::vector<std::string> entries;
    for (const std::string& codeText : MatchKeywordCodes(f.keywords, text))
    {
        const std::optional<ItemCode> code = ParseItemCodeText(codeText);
        // Code texts that do not parse are skipped.
        if (!code)
            continue;
        for (const CharacterLockers& character : f.database)
        {
            LockerSearchResult result{character.characterName, {}};
            for (const Locker& locker : character.lockers)
                for (const ItemSlot& slot : locker.slots)
                    if (slot.code == *code)
                    {
                        result.lockerLines.push_back(locker.name + "\n");
                        break;
                    }
            if (!result.lockerLines.empty())
                entries.push_back(ResultEntry(result));
        }
    }
    return entries;
}

void BM_IndexedSearch(benchmark::State& state)
{
    const Fixture& f = Data();
    LockerSearchIndex index;
    // The index is built before timing. Inside the loop, Refresh sees a database unchanged since
    // that build, as a keystroke would.
    index.Refresh(f.database);
    std::size_t entries = 0;
    for (auto _ : state)
    {
        index.Refresh(f.database);
        LockerSearchOutcome outcome = SearchLockers("blade", f.keywords, f.database, index);
        entries = outcome.entries.size();
        benchmark::DoNotOptimize(outcome);
    }
    // The entry count lets this result be checked against the reference search's.
    state.counters["entries"] = static_cast<double>(entries);
}
BENCHMARK(BM_IndexedSearch)->Unit(benchmark::kMillisecond);

void BM_IndexRebuildAndSearch(benchmark::State& state)
{
    const Fixture& f = Data();
    LockerSearchIndex index;
    for (auto _ : state)
    {
        // Invalidate makes each Refresh a full rebuild, the pass a keystroke pays after a change.
        index.Invalidate();
        index.Refresh(f.database);
        LockerSearchOutcome outcome = SearchLockers("blade", f.keywords, f.database, index);
        benchmark::DoNotOptimize(outcome);
    }
}
BENCHMARK(BM_IndexRebuildAndSearch)->Unit(benchmark::kMillisecond);

void BM_ReferenceSearch(benchmark::State& state)
{
    const Fixture& f = Data();
    std::size_t entries = 0;
    for (auto _ : state)
    {
        std::vector<std::string> result = ReferenceSearch("blade", f);
        entries = result.size();
        benchmark::DoNotOptimize(result);
    }
    state.counters["entries"] = static_cast<double>(entries);
}
BENCHMARK(BM_ReferenceSearch)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
