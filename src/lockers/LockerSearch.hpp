#pragma once

#include "lockers/ItemRecords.hpp"
#include "lockers/LockerRecords.hpp"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One found character for one matched item code: the names of its lockers that hold the item,
// each followed by a line break. The search writes its entries straight from the index; this
// is the plain form of one entry.
struct LockerSearchResult
{
    std::string characterName;
    std::vector<std::string> lockerLines;
};

// Where an item lies: a character's index in the database and one of its lockers.
struct LockerPlace
{
    std::uint32_t character = 0;
    std::uint32_t locker = 0;
};

// Every locker that holds each item code, in database order. One pass over all slots builds it,
// so a search costs a lookup per matched code instead of a pass over every slot per code. The
// owner calls Invalidate whenever slots or the character order change; a database of another
// size is always rebuilt.
class LockerSearchIndex
{
public:
    LockerSearchIndex();

    // Rebuilds the index when it was invalidated or the character count changed.
    void Refresh(const LockerDatabase& database);
    // The next Refresh rebuilds.
    void Invalidate() { current = false; }
    bool IsCurrent(const LockerDatabase& database) const;
    // The lockers holding the code, each once, in database order.
    const std::vector<LockerPlace>& PlacesOf(ItemCode code) const;
    // How many times the index was built (for checking that searches reuse it).
    int BuildCount() const { return builds; }

private:
    void Rebuild(const LockerDatabase& database);

    std::vector<std::vector<LockerPlace>> placesByCode; // 65536 buckets, indexed by the code's bits
    std::vector<std::uint16_t> usedBuckets;              // buckets to empty at the next build
    std::size_t characterCount = 0;
    bool current = false;
    int builds = 0;
};

// The bytes A to Z lowered; every other byte unchanged.
std::string LowerAscii(std::string_view text);

// The code texts of every keyword pair whose keyword holds the needle, ignoring letter case,
// in file order (a pair listed twice counts twice).
std::vector<std::string> MatchKeywordCodes(const std::vector<KeywordPair>& keywords, std::string_view needle);

// A code text read as a signed decimal number (leading white space and one sign allowed,
// reading stops at the first non-digit) that fits in 32 bits, cut to its low 16 bits; none
// when no digit was read or the number does not fit.
std::optional<ItemCode> ParseItemCodeText(std::string_view text);

// One entry of the result box per result: "Name:\n", "  Locker\n" per locker, then "\n".
std::string ResultEntry(const LockerSearchResult& result);

// The search field's label for a number of matching keyword pairs.
std::string SearchLabel(std::size_t matchCount);

// What a search of the field's text gives.
struct LockerSearchOutcome
{
    std::optional<std::string> label;  // the field's new label; none leaves it as it is
    std::vector<std::string> entries;  // the result box's texts
};

// The whole search: texts shorter than two characters find nothing and keep the label. For
// each matched code in order (codes that are no number are skipped), one entry per character
// holding the item, in database order.
LockerSearchOutcome SearchLockers(std::string_view text, const std::vector<KeywordPair>& keywords,
    const LockerDatabase& database, const LockerSearchIndex& index);
