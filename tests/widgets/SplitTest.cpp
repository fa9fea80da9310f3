/*
 * Tests Split, which cuts a string at each delimiter into an output vector and returns that vector
 * by reference. It behaves like repeated stream reads up to the delimiter: a trailing delimiter
 * ends the last piece without adding an empty one, empty text gives no pieces, and every other
 * byte, carriage returns and high bytes included, is kept as it is.
 */
#include "widgets/Split.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct SplitCase
{
    const char* name;
    std::string text;
    char delimiter;
    std::vector<std::string> pieces;
};

TEST(Split, CutsAtEveryDelimiterLikeAStreamRead)
{
    // "a,b,," gives one empty piece, not two: the last comma only ends that empty piece. The same
    // rule makes "," a single empty piece.
    const SplitCase cases[] = {
        {"two pieces", "a,b", ',', {"a", "b"}},
        {"no delimiter", "abc", ',', {"abc"}},
        {"empty middle piece", "a,,b", ',', {"a", "", "b"}},
        {"leading delimiter", ",a", ',', {"", "a"}},
        {"trailing delimiter gives no piece", "a,", ',', {"a"}},
        {"trailing pair gives one empty piece", "a,b,,", ',', {"a", "b", ""}},
        {"only the delimiter", ",", ',', {""}},
        {"empty text", "", ',', {}},
        {"carriage return is ordinary", "a\r,b", ',', {"a\r", "b"}},
        {"tab labels end with a comma", "Ann,Bob,Cy,", ',', {"Ann", "Bob", "Cy"}},
        {"other delimiter", "John_Smith_12", '_', {"John", "Smith", "12"}},
        {"line breaks", "one\ntwo\n", '\n', {"one", "two"}},
        {"high bytes pass through", "\xe9t\xe9,x", ',', {"\xe9t\xe9", "x"}},
    };
    for (const SplitCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> out;
        EXPECT_EQ(Split(c.text, c.delimiter, out), c.pieces);
    }
}

TEST(Split, EmptiesTheOutputListFirstAndReturnsIt)
{
    std::vector<std::string> out = {"old", "pieces"};
    // The address check shows that Split returns out itself, and out is emptied even when there is
    // nothing to split.
    std::vector<std::string>& result = Split("", ',', out);
    EXPECT_EQ(&result, &out);
    EXPECT_TRUE(out.empty());

    out = {"x", "y", "z"};
    Split("q", ',', out);
    // The old three pieces are gone, not kept in front of "q".
    EXPECT_EQ(out, std::vector<std::string>{"q"});
}

} // namespace
