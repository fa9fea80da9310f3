/*
 * Holds the game's experience thresholds and turns experience readings, which arrive as doubles,
 * into unsigned counts and text. Every conversion goes through TruncateToUnsigned, which clamps to
 * the 64-bit range. ComputeLevelStanding places a reading against the table, and ExperiencePerHour
 * derives a rate from a gain and a time. The formatting helpers print counts with comma groups
 * and, above ThousandsLimit, in thousands with a suffix.
 */
#include "characters/ExperienceTable.hpp"

#include <array>
#include <cmath>
#include <limits>

namespace {

// As the game has them: entry 10 (819600) and entry 27 (3774487360) break the doubling pattern,
// and the steps around entry 72 are not in order of size.
constexpr std::array<std::uint64_t, ExperienceTableSize> Thresholds = {
    800ULL,           1600ULL,          3200ULL,          6400ULL,          12800ULL,
    25600ULL,         51200ULL,         102400ULL,        204800ULL,        409600ULL,
    819600ULL,        1638400ULL,       3276800ULL,       6553600ULL,       13107200ULL,
    26214400ULL,      52428800ULL,      104857600ULL,     209715200ULL,     419430400ULL,
    838860800ULL,     1258291200ULL,    1677721600ULL,    2097152000ULL,    2516582400ULL,
    2936012800ULL,    3355443200ULL,    3774487360ULL,    4194304000ULL,    4613734400ULL,
    5033164800ULL,    5452595200ULL,    5872025600ULL,    6291456000ULL,    6710886400ULL,
    7130316800ULL,    7549747200ULL,    7969177600ULL,    8388608000ULL,    8808038400ULL,
    9227468800ULL,    9646899200ULL,    10066329600ULL,   10485760000ULL,   10905190400ULL,
    11324620800ULL,   11744051200ULL,   12163481600ULL,   12582912000ULL,   13002342400ULL,
    13502342400ULL,   14102342400ULL,   14702342400ULL,   15302342400ULL,   15902342400ULL,
    16602342400ULL,   17502342400ULL,   18602342400ULL,   19902342400ULL,   21402342400ULL,
    23102200000ULL,   25002200000ULL,   27102200000ULL,   29402200000ULL,   31902200000ULL,
    34602200000ULL,   37502200000ULL,   40602200000ULL,   43902200000ULL,   47402200000ULL,
    51102200000ULL,   55202200000ULL,   59102200000ULL,   63403200000ULL,   67902200000ULL,
    72602200000ULL,   77402200000ULL,   82602200000ULL,   165204400000ULL,  247816400000ULL,
    330408800000ULL,  413010800000ULL,  495612800000ULL,  578214800000ULL,  660816800000ULL,
    755810800000ULL,  853567800000ULL,  954060800000ULL,  1075030800000ULL, 1202108800000ULL,
    1335700800000ULL, 1475837800000ULL, 1622699800000ULL, 1776371800000ULL, 1937000800000ULL,
    2104816800000ULL, 2280000800000ULL, 2462244800000ULL, 2652000800000ULL,
};

constexpr std::uint64_t Largest = std::numeric_limits<std::uint64_t>::max();

// 2^64 is exact as a double; every double below it fits an unsigned 64-bit integer.
constexpr double UnsignedLimit = 18446744073709551616.0;

std::uint64_t TruncateToUnsigned(double value)
{
    if (!(value > 0.0)) // NaN, zero and negatives
        return 0;
    // Converting 2^64 or more to an unsigned 64-bit integer is undefined, so such values clamp to
    // the largest one; the rest truncate toward zero, so 1234.9 gives 1234.
    if (value >= UnsignedLimit)
        return Largest;
    return static_cast<std::uint64_t>(value);
}

} // namespace

ExperienceTable MakeExperienceTable()
{
    return ExperienceTable(Thresholds.begin(), Thresholds.end());
}

std::uint64_t ExperienceToUnsigned(double experience)
{
    return TruncateToUnsigned(experience);
}

std::string FormatWithCommas(std::uint64_t value)
{
    std::string digits = std::to_string(value);
    std::string out;
    out.reserve(digits.size() + digits.size() / 3);
    // A comma goes before digit i when the digits from i on are a multiple of three: 1234567 has 7
    // digits, so commas land before indices 1 and 4, giving "1,234,567".
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += ',';
        out += digits[i];
    }
    return out;
}

std::string FormatThousands(std::uint64_t value, std::uint64_t tested, std::string_view suffix)
{
    // tested chooses the form and value is what is printed; above the limit value is divided by
    // 1000 and truncated, so 2500999 prints as "2,500" plus the suffix.
    if (tested <= ThousandsLimit)
        return FormatWithCommas(value);
    std::string out = FormatWithCommas(value / 1000);
    out += suffix;
    return out;
}

LevelStanding ComputeLevelStanding(const ExperienceTable& table, double experience)
{
    LevelStanding standing;
    standing.experience = TruncateToUnsigned(experience);
    // count is the entries strictly below the experience, and next is the first entry in table
    // order that is not below it: 2000 gives count 2 and next 3200, while exactly 800 gives count
    // 0 and next 800.
    for (std::uint64_t threshold : table) {
        if (threshold < standing.experience)
            ++standing.count;
        else if (!standing.next)
            standing.next = threshold;
    }
    // over is set only when the experience exceeds the last entry, to the amount by which it does.
    if (!table.empty() && standing.experience > table.back())
        standing.over = standing.experience - table.back();
    return standing;
}

std::uint64_t ExperiencePerHour(double gainedExperience, sf::Time elapsed)
{
    const float seconds = elapsed.asSeconds();
    // A zero, negative or NaN elapsed time gives 0 and avoids dividing by zero.
    if (!(seconds > 0.0f))
        return 0;
    const std::uint64_t gained = TruncateToUnsigned(gainedExperience);
    // The rate per second is truncated before it is scaled to the hour: 7200 gained in 3600
    // seconds is 2 per second and 7200 per hour, and a product past the 64-bit range clamps to the
    // largest value.
    const std::uint64_t perSecond =
        TruncateToUnsigned(static_cast<double>(gained) / static_cast<double>(seconds));
    if (perSecond > Largest / 3600)
        return Largest;
    return perSecond * 3600;
}

std::string ElapsedTimeText(sf::Time elapsed)
{
    // Single-precision seconds, as the timer is shown everywhere; 64-bit so no elapsed time the
    // clock can hold overflows the conversion.
    const float seconds = elapsed.asSeconds();
    // Whole hours and the minutes left over, both truncated: 5400 seconds gives "1h : 30m".
    const auto hours = static_cast<std::int64_t>(seconds / 60 / 60);
    const auto minutes = static_cast<std::int64_t>(seconds / 60) % 60;
    return std::to_string(hours) + "h : " + std::to_string(minutes) + "m";
}

std::string GainedExperienceText(std::uint64_t gained, sf::Time elapsed)
{
    // The same choice as FormatThousands, with gained as both the printed and the tested value and
    // "k" as the suffix.
    const std::string amount = gained <= ThousandsLimit ? FormatWithCommas(gained) + " in "
                                                        : FormatWithCommas(gained / 1000) + "k in ";
    return amount + ElapsedTimeText(elapsed);
}
