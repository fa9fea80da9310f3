#include "app/ScaleInput.hpp"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace
{

bool IsBlank(char c)
{
    // The same set that the C library skips before a number.
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

std::optional<double> ParseLeadingDecimal(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
    {
        negative = text[i] == '-';
        ++i;
    }

    // Mantissa: digits with an optional decimal point, at least one digit on either side of it.
    // The place of its first non-zero digit is kept to tell overflow from underflow below.
    const std::size_t start = i;
    std::size_t digits = 0;
    bool nonZeroSeen = false;
    long long integerDigits = 0;
    while (i < text.size() && IsDigit(text[i]))
    {
        if (text[i] != '0')
            nonZeroSeen = true;
        if (nonZeroSeen)
            ++integerDigits;
        ++i;
        ++digits;
    }
    long long leadingPlace = integerDigits; // power of ten of the first non-zero digit, plus one
    if (i < text.size() && text[i] == '.')
    {
        ++i;
        long long zeros = 0;
        while (i < text.size() && IsDigit(text[i]))
        {
            if (!nonZeroSeen)
            {
                if (text[i] == '0')
                    ++zeros;
                else
                {
                    nonZeroSeen = true;
                    leadingPlace = -zeros;
                }
            }
            ++i;
            ++digits;
        }
    }
    if (digits == 0)
        return std::nullopt;

    // The exponent counts only when a digit follows "e" and its optional sign.
    long long exponent = 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E'))
    {
        std::size_t j = i + 1;
        bool exponentNegative = false;
        if (j < text.size() && (text[j] == '+' || text[j] == '-'))
        {
            exponentNegative = text[j] == '-';
            ++j;
        }
        if (j < text.size() && IsDigit(text[j]))
        {
            while (j < text.size() && IsDigit(text[j]))
            {
                // Saturate: only the sign of the magnitude matters once it is this far out.
                if (exponent < 1000000)
                    exponent = exponent * 10 + (text[j] - '0');
                ++j;
            }
            if (exponentNegative)
                exponent = -exponent;
            i = j;
        }
    }

    // The span holds nothing but the checked grammar, so from_chars sees no "inf", "nan" or hex;
    // it is used only for correctly rounded conversion.
    double value = 0.0;
    const char* first = text.data() + start;
    const char* last = text.data() + i;
    const auto [end, error] = std::from_chars(first, last, value, std::chars_format::general);
    if (error == std::errc::result_out_of_range)
    {
        // Too large a magnitude has no value; a too small one is zero.
        if (nonZeroSeen && leadingPlace + exponent > 0)
            return std::nullopt;
        value = 0.0;
    }
    else if (error != std::errc() || end != last || !std::isfinite(value))
    {
        return std::nullopt;
    }
    return negative ? -value : value;
}

float ScaleFactorFromText(std::string_view text)
{
    const std::optional<double> percent = ParseLeadingDecimal(text);
    if (!percent)
        return 1.0f;
    const double factor = *percent / 100.0;
    if (std::fabs(factor) > static_cast<double>(std::numeric_limits<float>::max()))
        return 1.0f;
    return static_cast<float>(factor);
}
