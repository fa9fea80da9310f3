#pragma once

#include <optional>
#include <string_view>

// Reads a decimal number from the start of a text the way the scale inputs do: optional blanks,
// an optional sign, digits with an optional decimal point, an optional exponent. Reading stops at
// the first character that cannot continue the number, so "12-3" reads 12 and "1e" reads 1.
// Nothing when the text does not start with a number ("", "-", ".", "abc") or when the number is
// too large for a double; one too small for a double reads 0. Never reads "nan", "inf" or
// hexadecimal forms, whatever was pasted ("0x10" reads 0).
std::optional<double> ParseLeadingDecimal(std::string_view text);

// The window-size factor of a scale input's text (its percentage divided by 100, in single
// precision). An empty text, a text that does not start with a number, and a number beyond
// single-precision range all give 1.0, the base size. Zero and negative factors are returned as
// computed; the window size clamp keeps the windows at least one pixel wide.
float ScaleFactorFromText(std::string_view text);
