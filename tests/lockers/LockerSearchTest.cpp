#include "lockers/LockerSearch.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

// A character with named lockers and the given (locker, slot, code) items.
CharacterLockers MakeCharacter(const std::string& name, int lockerCount,
    const std::vector<std::tuple<int, int, ItemCode>>& items)
{
    CharacterLockers character(name);
    for (int l = 0; l < lockerCount; ++l)
        character.lockers.emplace_back("Vault " + std::to_string(l), " Town,");
    for (const auto& [locker, slot, code] : items)
        character.lockers[static_cast<std::size_t>(locker)].slots[static_cast<std::size_t>(slot)].code = code;
    return character;
}

class LockerSearchTest : public ::testing::Test
{
protected:
    LockerSearchTest()
    {
        database.push_back(MakeCharacter("Alice", 10, {{3, 0, 100}, {3, 5, 100}, {7, 19, 100}}));
        database.push_back(MakeCharacter("Bob", 10, {{1, 2, 100}, {0, 0, 200}}));
        database.push_back(MakeCharacter("Carol", 10, {{2, 4, -300}}));
        keywords = {
            {"100", "Long Sword"},
            {"200", "Short sword"},
            {"300", "Bow"},
            {"100", "longsword alt"},
            {"abc", "Broken sword"},
            {"400", "Shield"},
            {"99999999999", "Huge sword"},
            {"-300", "Magic Orb"},
            {"8224", "Empty hands"},
        };
    }

    LockerSearchOutcome Search(const std::string& text)
    {
        index.Refresh(database);
        return SearchLockers(text, keywords, database, index);
    }

    LockerDatabase database;
    std::vector<KeywordPair> keywords;
    LockerSearchIndex index;
};

const std::string AliceEntry = "Alice:\n  Vault 3\n  Vault 7\n\n";
const std::string BobSwordEntry = "Bob:\n  Vault 1\n\n";

TEST_F(LockerSearchTest, LabelsAndEntriesForEachText)
{
    struct Case
    {
        std::string text;
        std::optional<std::string> label;
        std::vector<std::string> entries;
    };
    const std::vector<Case> cases = {
        // Fewer than two characters: nothing, and the label stays.
        {"s", std::nullopt, {}},
        {"", std::nullopt, {}},
        // Five pairs match; each matched code lists its holders in database order, a code
        // listed twice lists them twice, and codes that are no number are skipped.
        {"SWORD", "Search Lockers: 5 DB matches",
            {AliceEntry, BobSwordEntry, "Bob:\n  Vault 0\n\n", AliceEntry, BobSwordEntry}},
        // The letters split by a blank in "Long Sword" do not match; "longsword" does.
        {"gsw", "Search Lockers: 1 DB match", {AliceEntry, BobSwordEntry}},
        // A match that no locker holds counts but lists nothing.
        {"shield", "Search Lockers: 1 DB match", {}},
        {"zzz", "Search Lockers", {}},
        {"orb", "Search Lockers: 1 DB match", {"Carol:\n  Vault 2\n\n"}},
        // The empty-slot marker is no item: the empty slots of every locker are not listed.
        {"empty", "Search Lockers: 1 DB match", {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE("text: " + c.text);
        const LockerSearchOutcome outcome = Search(c.text);
        EXPECT_EQ(outcome.label, c.label);
        EXPECT_EQ(outcome.entries, c.entries);
    }
}

TEST_F(LockerSearchTest, NewOrderAndNewItemsShowOnceTheIndexIsInvalidated)
{
    EXPECT_EQ(Search("orb").entries, std::vector<std::string>{"Carol:\n  Vault 2\n\n"});
    std::swap(database[0], database[2]);
    database[1].lockers[9].slots[0].code = -300;
    index.Invalidate();
    EXPECT_EQ(Search("orb").entries, (std::vector<std::string>{"Carol:\n  Vault 2\n\n", "Bob:\n  Vault 9\n\n"}));
}

TEST_F(LockerSearchTest, KeystrokesReuseTheIndexUntilTheDatabaseChanges)
{
    Search("sw");
    Search("swo");
    Search("swor");
    EXPECT_EQ(index.BuildCount(), 1);

    index.Invalidate();
    Search("sword");
    EXPECT_EQ(index.BuildCount(), 2);

    // A new character is always seen, even without an explicit invalidation.
    database.push_back(MakeCharacter("Dave", 3, {{0, 0, -300}}));
    EXPECT_EQ(Search("orb").entries, (std::vector<std::string>{"Carol:\n  Vault 2\n\n", "Dave:\n  Vault 0\n\n"}));
    EXPECT_EQ(index.BuildCount(), 3);
}

TEST(ItemCodeTextTest, ReadsLikeTheStandardConversionAndKeepsTheLow16Bits)
{
    const std::vector<std::pair<std::string, std::optional<ItemCode>>> cases = {
        {"123", 123},
        {" \t-300", -300},
        {"+5", 5},
        {"12abc", 12},
        {"1234 ", 1234},
        {"abc", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"- 5", std::nullopt},
        {"40000", -25536},
        {"65536", 0},
        {"2147483647", -1},
        {"-2147483648", 0},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"99999999999999999999999", std::nullopt},
    };
    for (const auto& [text, expected] : cases)
    {
        SCOPED_TRACE("text: \"" + text + "\"");
        EXPECT_EQ(ParseItemCodeText(text), expected);
    }
}

TEST(LockerSearchTextTest, LowersOnlyAsciiLettersAndNamesTheCount)
{
    EXPECT_EQ(LowerAscii("AbZ\xC4 9"), "abz\xC4 9");
    EXPECT_EQ(SearchLabel(0), "Search Lockers");
    EXPECT_EQ(SearchLabel(1), "Search Lockers: 1 DB match");
    EXPECT_EQ(SearchLabel(3), "Search Lockers: 3 DB matches");
    EXPECT_EQ(ResultEntry({"Ann", {"A\n", "B\n"}}), "Ann:\n  A\n  B\n\n");
}

} // namespace
