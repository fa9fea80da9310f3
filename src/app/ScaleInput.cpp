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
    const std::size_t start = i;
    std::size_t digits = 0;
    while (i < text.size() && IsDigit(text[i]))
    {
        ++i;
        ++digits;
    }
    if (i < text.size() && text[i] == '.')
    {
        ++i;
        while (i < text.size() && IsDigit(text[i]))
        {
            ++i;
            ++digits;
        }
    }
    if (digits == 0)
        return std::nullopt;

    // The exponent counts only when a digit follows "e" and its optional sign.
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E'))
    {
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-'))
            ++j;
        if (j < text.size() && IsDigit(text[j]))
        {
            while (j < text.size() && IsDigit(text[j]))
                ++j;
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
        // Too large a magnitude fails; a too small one is zero.
        if (!std::isfinite(value) || std::fabs(value) > 1.0)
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
