#pragma once

#include <SFML/System/Time.hpp>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Experience thresholds, one per level, ascending; above entry i a character can rest to at
// least level i + 1.
using ExperienceTable = std::vector<std::uint64_t>;

inline constexpr std::size_t ExperienceTableSize = 99;

// The game's 99 thresholds, entry 0 first, exactly as the game uses them (they follow no rule).
ExperienceTable MakeExperienceTable();

// Above this the panel shows an amount in thousands.
inline constexpr std::uint64_t ThousandsLimit = 1000000;

// Experience is a float read from another process: truncates toward zero, but NaN and values
// below zero give 0 and values beyond the unsigned 64-bit range give its largest value.
std::uint64_t ExperienceToUnsigned(double experience);

// Decimal digits with "," between groups of three counted from the right: 1234567 -> "1,234,567".
std::string FormatWithCommas(std::uint64_t value);

// value with separators while tested is at most 1,000,000; above it value / 1000 with
// separators followed by suffix.
std::string FormatThousands(std::uint64_t value, std::uint64_t tested, std::string_view suffix);

// Where an experience amount stands in the table.
struct LevelStanding
{
    std::uint64_t experience = 0;                // the experience, truncated
    int count = 0;                               // entries strictly below it: the rest-to level
    std::optional<std::uint64_t> next;           // first entry at or above it; none above the table
    std::optional<std::uint64_t> over;           // amount above the last entry, when above it
};

LevelStanding ComputeLevelStanding(const ExperienceTable& table, double experience);

// Experience per hour: the per-second rate is truncated before it is multiplied by 3600, so the
// result is always a multiple of 3600. 0 when no time has passed; saturates instead of wrapping.
std::uint64_t ExperiencePerHour(double gainedExperience, sf::Time elapsed);

// The gained-experience text with its time: "2,500k in 1h : 2m".
std::string GainedExperienceText(std::uint64_t gained, sf::Time elapsed);

// The time part alone: hours, then minutes within the hour: "1h : 2m".
std::string ElapsedTimeText(sf::Time elapsed);
