#pragma once

#include <cstdint>
#include <limits>
#include <string_view>

namespace platform {

// A whole text of digits in base 10 or 16 (either case), as /proc writes its numbers: no sign,
// no blanks, no prefix. False when the text is empty, holds anything else or overflows.
inline bool ParseNumber(std::string_view text, std::uint64_t& value, int base)
{
    if (text.empty())
        return false;
    value = 0;
    for (char c : text)
    {
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            return false;
        if (value > (std::numeric_limits<std::uint64_t>::max() - digit) / base)
            return false;
        value = value * base + digit;
    }
    return true;
}

} // namespace platform
