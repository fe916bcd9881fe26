/*
 * Turns profile text into an int: an optional sign, then either decimal digits or a hex prefix and
 * hex digits. Each digit is checked against its base and the running value against a limit, so an
 * empty, stray or overflowing digit string gives no number.
 */
#include "IniInteger.h"

#include <cstdint>
#include <limits>

namespace {

constexpr std::uint64_t MaxHexValue = std::numeric_limits<std::uint32_t>::max();
constexpr std::uint64_t MaxPositiveDecimal = std::uint64_t(std::numeric_limits<int>::max());
constexpr std::uint64_t MaxNegativeDecimal = MaxPositiveDecimal + 1;
constexpr int DecimalBase = 10;
constexpr int HexBase = 16;

int DigitValue(char c, int base)
{
  int value = -1;
  if (c >= '0' && c <= '9')
    value = c - '0';
  else if (c >= 'a' && c <= 'f')
    value = c - 'a' + DecimalBase;
  else if (c >= 'A' && c <= 'F')
    value = c - 'A' + DecimalBase;
  // A letter digit counts 10 or more, so it fails in base 10, as does any other character.
  return value < base ? value : -1;
}

// Digits only, at least one, the value at most limit.
std::optional<std::uint64_t> ParseDigits(std::string_view digits, int base, std::uint64_t limit)
{
  if (digits.empty())
    return std::nullopt;
  std::uint64_t value = 0;
  for (const char c : digits) {
    const int digit = DigitValue(c, base);
    if (digit < 0)
      return std::nullopt;
    value = value * std::uint64_t(base) + std::uint64_t(digit);
    // Checked at each digit, the value never passes the limit times 16 plus 15, far inside 64
    // bits.
    if (value > limit)
      return std::nullopt;
  }
  return value;
}

std::string_view HexDigitsAfterPrefix(std::string_view text, bool& isHex)
{
  for (const std::string_view prefix : {"0x", "0X", "$", "x", "X"}) {
    if (text.starts_with(prefix)) {
      isHex = true;
      return text.substr(prefix.size());
    }
  }
  isHex = false;
  return text;
}

} // namespace

std::optional<int> ParseIniInteger(std::string_view text)
{
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }

  bool isHex = false;
  const std::string_view digits = HexDigitsAfterPrefix(text, isHex);
  if (isHex) {
    // All 32 bits may be used: $FFFFFFFF is -1, and a sign negates the 32-bit pattern.
    const auto value = ParseDigits(digits, HexBase, MaxHexValue);
    if (!value)
      return std::nullopt;
    std::uint32_t bits = std::uint32_t(*value);
    // Two's complement negation: "-$10" gives 0xFFFFFFF0, read as -16.
    if (negative)
      bits = 0u - bits;
    return std::int32_t(bits);
  }

  // A minus allows one more than the int maximum, so "-2147483648" parses and "2147483648" does
  // not.
  const auto value = ParseDigits(digits, DecimalBase, negative ? MaxNegativeDecimal : MaxPositiveDecimal);
  if (!value)
    return std::nullopt;
  // Negated in 64 bits, where 2147483648 fits.
  return negative ? int(-std::int64_t(*value)) : int(*value);
}
