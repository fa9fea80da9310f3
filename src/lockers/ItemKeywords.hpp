#pragma once

#include "lockers/ItemRecords.hpp"

#include <optional>
#include <ostream>
#include <string>
#include <vector>

inline const std::string ItemKeywordsPath = "Data/ItemKeywords.txt";

// "code : keyword" cut at the colons: one blank is taken from the end of the code and one
// from the start of the keyword; pieces after the second are ignored. A line without a colon
// names no keyword and gives nothing.
std::optional<KeywordPair> CutKeywordLine(const std::string& line);

// Every pair of the keyword text, in order.
std::vector<KeywordPair> ParseItemKeywords(const std::string& text);

// The pairs of the keyword file; none when there is no file or it cannot be read. A file that
// exists but cannot be read (something other than a regular file is not even opened) gets one
// line on `console` saying why.
std::vector<KeywordPair> LoadItemKeywords(const std::string& path, std::ostream& console);
