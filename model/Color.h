#pragma once
// A 24-bit colour packed as one integer: red in the low byte, green in bits 8-15, blue in 16-23.

#include <cstdint>

using TColor = std::uint32_t;

constexpr TColor RGBColor(std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
  return TColor(r) | (TColor(g) << 8) | (TColor(b) << 16);
}

constexpr std::uint8_t RedOf(TColor c) { return std::uint8_t(c); }
constexpr std::uint8_t GreenOf(TColor c) { return std::uint8_t(c >> 8); }
constexpr std::uint8_t BlueOf(TColor c) { return std::uint8_t(c >> 16); }

constexpr TColor ColorBlack = 0x000000;
constexpr TColor ColorWhite = 0xFFFFFF;
