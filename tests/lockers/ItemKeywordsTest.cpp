/*
 * Checks how an item keyword line is split into a code and a keyword, and how a whole keywords
 * text is filtered into pairs in file order. It also checks loading from the data folder when the
 * file is missing, unreadable or a pipe. A failed load returns no pairs and prints at most one
 * console line, so the load tests check both the result and the captured output.
 */
#include "LockerTestSupport.hpp"
#include "fakes/FailingFile.hpp"
#include "fakes/PipeTrap.hpp"
#include "lockers/ItemKeywords.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

using namespace lockertest;
namespace fs = std::filesystem;

namespace {

TEST(ItemKeywords, LinesCutAtTheColonWithOneBlankTrimmed)
{
    struct Case
    {
        std::string line;
        bool pair;
        std::string code, keyword;
    };
    // Each line is cut at its first colon, with one blank dropped on each side of the cut, so "123
    // :  Long bow" keeps "123 " and " Long bow". The keyword stops at a second colon. An empty or
    // non-numeric code is kept, but an empty keyword gives no pair.
    const Case cases[] = {
        {"123 : Long bow", true, "123", "Long bow"},
        {"123:Long bow", true, "123", "Long bow"},
        {"123  :  Long bow", true, "123 ", " Long bow"},
        {"a:b:c", true, "a", "b"},
        {"-300 : Ring", true, "-300", "Ring"},
        {"abc : not a number", true, "abc", "not a number"},
        {":Nameless", true, "", "Nameless"},
        {"no colon at all", false, "", ""},
        {"123:", false, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const std::optional<KeywordPair> pair = CutKeywordLine(c.line);
        ASSERT_EQ(pair.has_value(), c.pair);
        if (pair) {
            EXPECT_EQ(pair->code, c.code);
            EXPECT_EQ(pair->keyword, c.keyword);
        }
    }
}

TEST(ItemKeywords, FileKeepsOrderAndSkipsCommentsEmptyLinesAndLinesWithoutColon)
{
    // Lines beginning with a slash (both "// codes" and "/x:y"), empty lines and lines without a
    // colon are dropped. CRLF, LF and a lone CR all end a line, and a code too long for any
    // integer is kept as text.
    const std::vector<KeywordPair> pairs = ParseItemKeywords(
        "// codes\r\n\r\n1234 : Short sword\r\nbroken line\r\n99999999999999999999 : Big\n/x:y\n12:Bow\r");
    ASSERT_EQ(pairs.size(), 3u);
    EXPECT_EQ(pairs[0].code, "1234");
    EXPECT_EQ(pairs[0].keyword, "Short sword");
    EXPECT_EQ(pairs[1].code, "99999999999999999999");
    EXPECT_EQ(pairs[2].code, "12");
    EXPECT_EQ(pairs[2].keyword, "Bow");
}

TEST(ItemKeywords, MissingFileGivesNoKeywords)
{
    InScratchFolder scratch;
    std::ostringstream console;
    EXPECT_TRUE(LoadItemKeywords(ItemKeywordsPath, console).empty());
    EXPECT_EQ(console.str(), ""); // a missing file is no fault: it is the player's to add
    WriteFile(scratch.Data() / "ItemKeywords.txt", "5 : Apple\r\n");
    const std::vector<KeywordPair> pairs = LoadItemKeywords(ItemKeywordsPath, console);
    ASSERT_EQ(pairs.size(), 1u);
    EXPECT_EQ(pairs[0].keyword, "Apple");
}

TEST(ItemKeywords, AFileThatCannotBeReadGivesNoKeywordsAndALineSayingWhy)
{
    InScratchFolder scratch;
    const fs::path path = scratch.Data() / "ItemKeywords.txt";
    struct Case
    {
        const char* what;
        std::function<void()> make;
        const char* reason;
    };
    const Case cases[] = {
        {"a folder", [&] { fs::create_directories(path); }, "Is a directory"},
        {"a file that fails to read", [&] { xtest::MakeFailingFile(path); }, "Input/output error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears what the previous case left, since a folder and a file cannot share the path.
        fs::remove_all(path);
        c.make();
        std::ostringstream console;
        EXPECT_TRUE(LoadItemKeywords(ItemKeywordsPath, console).empty());
        // The text in parentheses is the system's error for the failed read, so each case has its
        // own reason.
        EXPECT_EQ(console.str(), std::string("Data/ItemKeywords.txt exists but cannot be read (") + c.reason +
                                     "); the search finds no item this run\n");
    }
}

TEST(ItemKeywords, APipeInTheFilesPlaceIsNotOpenedAndGetsALine)
{
    InScratchFolder scratch;
    PipeTrap pipe((scratch.Data() / "ItemKeywords.txt").string());
    ASSERT_TRUE(pipe.IsMade());
    std::ostringstream console;
    EXPECT_TRUE(LoadItemKeywords(ItemKeywordsPath, console).empty());
    EXPECT_EQ(console.str(),
        "Data/ItemKeywords.txt exists but cannot be read (not a regular file); the search finds no item this run\n");
    // Opening a pipe for reading can block until a writer appears, so the loader must refuse it
    // before opening it.
    EXPECT_FALSE(pipe.WasOpened());
}

} // namespace
