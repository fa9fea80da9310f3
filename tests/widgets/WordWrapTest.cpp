#include "widgets/WordWrap.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

struct WrapCase
{
    int maxChars;
    std::string text;
    std::string wrapped;
};

TEST(WordWrap, BreaksAtBlanksAfterTheWordThatOverruns)
{
    const WrapCase cases[] = {
        {10, "aaaa bbbb cccc dd", "aaaa bbbb cccc\ndd"},
        // The last word is never tested.
        {10, "aaaa bbbb cccc", "aaaa bbbb cccc"},
        {10, "aaaa bbbb", "aaaa bbbb"},
        // A word is never cut.
        {3, "hello", "hello"},
        {3, "hello world", "hello\nworld"},
        // The text's own line breaks stay and start an empty line.
        {3, "ab\ncd ef", "ab\ncd ef"},
        {0, "", ""},
        {10, "", ""},
        {-5, "", ""},
        // Runs of blanks stay inside a line; the blank that breaks is dropped.
        {5, "abc  def", "abc  def"},
        {5, "abcdef  g", "abcdef\n g"},
        {4, "abcd  x", "abcd \nx"},
        // Exactly maxChars with the blank counted does not break.
        {6, "abc de fg", "abc de fg"},
        {5, "abc de fg", "abc de\nfg"},
        // A carriage return is an ordinary character.
        {80, "a\r\nb", "a\r\nb"},
        {0, "a b c", "a\nb\nc"},
    };
    for (const WrapCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.maxChars << " '" << c.text << "'");
        EXPECT_EQ(WordWrap(c.maxChars, c.text), c.wrapped);
    }
}

} // namespace
