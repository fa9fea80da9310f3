#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// A decimal integer read from the start of a text: optional leading white space and one sign,
// then digits, anything after the digits ignored ("120px" is 120). Nothing when no digit was
// read or the number does not fit 32 bits.
std::optional<std::int32_t> ParseLeadingInt(std::string_view text);
