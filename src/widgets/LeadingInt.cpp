/*
 * Parses a signed decimal prefix by hand, digit by digit into a 64-bit accumulator, so neither the
 * locale nor errno plays a part.
 */
#include "widgets/LeadingInt.hpp"

#include <limits>

namespace {

// White space of the C locale, whatever locale the program runs in.
bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

} // namespace

std::optional<std::int32_t> ParseLeadingInt(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && IsSpace(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
    {
        negative = text[i] == '-';
        ++i;
    }
    const std::size_t digitsStart = i;
    std::int64_t value = 0;
    // A negative number may reach 2147483648, so "-2147483648" parses while "2147483648" does not.
    const std::int64_t limit = negative ? -static_cast<std::int64_t>(std::numeric_limits<std::int32_t>::min())
                                        : std::numeric_limits<std::int32_t>::max();
    while (i < text.size() && text[i] >= '0' && text[i] <= '9')
    {
        value = value * 10 + (text[i] - '0');
        // Checking after each digit keeps the accumulator below ten times the limit, far inside 64
        // bits.
        if (value > limit)
            return std::nullopt;
        ++i;
    }
    // A lone sign or white space reads no digit.
    if (i == digitsStart)
        return std::nullopt;
    return static_cast<std::int32_t>(negative ? -value : value);
}
