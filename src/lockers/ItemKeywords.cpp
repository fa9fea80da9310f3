/*
 * Turns the keyword file into code and keyword pairs: LoadItemKeywords reads the bytes,
 * ParseItemKeywords takes the lines UsedLines returns, and CutKeywordLine splits each one at its
 * colons.
 */
#include "lockers/ItemKeywords.hpp"

#include "lockers/TextLines.hpp"
#include "platform/FileBytes.hpp"
#include "widgets/Split.hpp"

std::optional<KeywordPair> CutKeywordLine(const std::string& line)
{
    std::vector<std::string> pieces;
    Split(line, ':', pieces);
    if (pieces.size() < 2)
        return std::nullopt;
    KeywordPair pair{pieces[0], pieces[1]};
    // Only one blank is trimmed on each side: pieces "12  " and "  sword" become code "12 " and
    // keyword " sword".
    if (!pair.code.empty() && pair.code.back() == ' ')
        pair.code.pop_back();
    if (!pair.keyword.empty() && pair.keyword.front() == ' ')
        pair.keyword.erase(0, 1);
    return pair;
}

std::vector<KeywordPair> ParseItemKeywords(const std::string& text)
{
    std::vector<KeywordPair> pairs;
    for (const std::string& line : UsedLines(text))
        if (std::optional<KeywordPair> pair = CutKeywordLine(line))
            pairs.push_back(std::move(*pair));
    return pairs;
}

std::vector<KeywordPair> LoadItemKeywords(const std::string& path, std::ostream& console)
{
    const platform::FileBytes file = platform::ReadWholeFile(path);
    if (file.state == platform::FileState::Unreadable)
        console << path << " exists but cannot be read (" << file.reason << "); the search finds no item this run"
                << std::endl;
    // A missing file gives no message and, like an unreadable one, no pairs.
    if (file.state != platform::FileState::Read)
        return {};
    return ParseItemKeywords(file.bytes);
}
