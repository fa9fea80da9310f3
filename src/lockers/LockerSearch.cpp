/*
 * Finds which characters' lockers hold items whose keywords match a typed text. LockerSearchIndex
 * turns the database into a list of locker places per item code. Refresh must run after any
 * Invalidate and before SearchLockers, which only reads the index and checks each place against
 * the database. The search matches keyword pairs, parses each pair's code, looks up its places and
 * writes one result entry per character.
 */
#include "lockers/LockerSearch.hpp"

#include "widgets/LeadingInt.hpp"

#include <cstdint>

namespace {

// One bucket for each value of a code's low 16 bits, the part BucketOf keeps.
constexpr std::size_t BucketCount = 65536;

std::uint16_t BucketOf(ItemCode code)
{
    return static_cast<std::uint16_t>(code);
}

} // namespace

LockerSearchIndex::LockerSearchIndex()
    : placesByCode(BucketCount)
{
}

bool LockerSearchIndex::IsCurrent(const LockerDatabase& database) const
{
    // Only the character count is compared, so changed slots in a database of the same size go
    // unseen until Invalidate is called.
    return current && characterCount == database.size();
}

void LockerSearchIndex::Refresh(const LockerDatabase& database)
{
    if (!IsCurrent(database))
        Rebuild(database);
}

void LockerSearchIndex::Rebuild(const LockerDatabase& database)
{
    // Only the buckets filled by the last build are cleared, instead of all 65536.
    for (std::uint16_t bucket : usedBuckets)
        placesByCode[bucket].clear();
    usedBuckets.clear();

    for (std::size_t c = 0; c < database.size(); ++c)
    {
        const std::vector<Locker>& lockers = database[c].lockers;
        for (std::size_t l = 0; l < lockers.size(); ++l)
        {
            // Places are appended in character then locker order, so repeats of a locker always
            // follow its own last entry in the bucket, which is all the check below looks at.
            const LockerPlace place{static_cast<std::uint32_t>(c), static_cast<std::uint32_t>(l)};
            for (const ItemSlot& slot : lockers[l].slots)
            {
                if (slot.code == EmptyItemCode)
                    continue;
                std::vector<LockerPlace>& places = placesByCode[BucketOf(slot.code)];
                // A locker is listed once however many of its slots hold the item.
                if (!places.empty() && places.back().character == place.character && places.back().locker == place.locker)
                    continue;
                if (places.empty())
                    usedBuckets.push_back(BucketOf(slot.code));
                places.push_back(place);
            }
        }
    }
    // The recorded size and flag let Refresh skip the next rebuild, and builds counts each pass
    // for BuildCount.
    characterCount = database.size();
    current = true;
    ++builds;
}

const std::vector<LockerPlace>& LockerSearchIndex::PlacesOf(ItemCode code) const
{
    return placesByCode[BucketOf(code)];
}

std::string LowerAscii(std::string_view text)
{
    std::string lowered(text);
    for (char& c : lowered)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return lowered;
}

std::vector<std::string> MatchKeywordCodes(const std::vector<KeywordPair>& keywords, std::string_view needle)
{
    const std::string lowNeedle = LowerAscii(needle);
    std::vector<std::string> codes;
    std::string lowKeyword;
    for (const KeywordPair& pair : keywords)
    {
        lowKeyword.assign(pair.keyword);
        for (char& c : lowKeyword)
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
        // This is a substring test on lowered copies, so needle "sw" matches keyword "Long Sword",
        // and an empty needle matches every pair.
        if (lowKeyword.find(lowNeedle) != std::string::npos)
            codes.push_back(pair.code);
    }
    return codes;
}

std::optional<ItemCode> ParseItemCodeText(std::string_view text)
{
    const std::optional<std::int32_t> value = ParseLeadingInt(text);
    if (!value)
        return std::nullopt;
    // The value is cut to its low 16 bits, so "70000" gives 4464 and "-1" gives 65535.
    return static_cast<ItemCode>(static_cast<std::uint16_t>(static_cast<std::uint32_t>(*value) & 0xFFFFu));
}

std::string ResultEntry(const LockerSearchResult& result)
{
    std::string entry = result.characterName + ":\n";
    for (const std::string& line : result.lockerLines)
        entry += "  " + line;
    entry += "\n";
    return entry;
}

std::string SearchLabel(std::size_t matchCount)
{
    if (matchCount == 0)
        return "Search Lockers";
    return "Search Lockers: " + std::to_string(matchCount) + (matchCount == 1 ? " DB match" : " DB matches");
}

LockerSearchOutcome SearchLockers(std::string_view text, const std::vector<KeywordPair>& keywords,
    const LockerDatabase& database, const LockerSearchIndex& index)
{
    LockerSearchOutcome outcome;
    // Returning here leaves label empty, so the field keeps its label.
    if (text.size() < 2)
        return outcome;
    const std::vector<std::string> codes = MatchKeywordCodes(keywords, text);
    // The label counts matched pairs, including those whose code later fails to parse or finds
    // nothing.
    outcome.label = SearchLabel(codes.size());
    if (codes.empty())
        return outcome;
    // Each entry is written straight from the index: "Name:\n", "  Locker\n" per locker, "\n".
    for (const std::string& codeText : codes)
    {
        const std::optional<ItemCode> code = ParseItemCodeText(codeText);
        if (!code || *code == EmptyItemCode)
            continue;
        std::vector<std::string>& entries = outcome.entries;
        const std::size_t firstEntry = entries.size();
        std::uint32_t entryCharacter = 0;
        for (const LockerPlace& place : index.PlacesOf(*code))
        {
            // A stale index never leads outside the database.
            if (place.character >= database.size())
                continue;
            const CharacterLockers& character = database[place.character];
            if (place.locker >= character.lockers.size())
                continue;
            // A new entry starts at this code's first place and whenever the character changes.
            // Places come in database order, so each character's lockers are adjacent, and places
            // (0,1), (0,2), (2,0) give two entries.
            if (entries.size() == firstEntry || entryCharacter != place.character)
            {
                if (entries.size() > firstEntry)
                    entries.back().push_back('\n');
                std::string& entry = entries.emplace_back();
                entry.reserve(64);
                entry.append(character.characterName).append(":\n");
                entryCharacter = place.character;
            }
            entries.back().append("  ").append(character.lockers[place.locker].name).push_back('\n');
        }
        // This closes the code's last entry. firstEntry restarts for every code, so a character
        // holding two matched items appears in two entries.
        if (entries.size() > firstEntry)
            entries.back().push_back('\n');
    }
    return outcome;
}
