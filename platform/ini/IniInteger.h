#pragma once
// The number rule of profile values: signed decimal within 32 bits, or hexadecimal of up to 32
// bits after "$", "x", "X", "0x" or "0X"; anything else is no number.

#include <optional>
#include <string_view>

std::optional<int> ParseIniInteger(std::string_view text);
