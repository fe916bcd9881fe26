#pragma once
// The colour mapping a gAMA chunk asks for: 255 * (v / 255) ^ (100000 / (2.2 * g)), rounded.

#include <array>
#include <cstdint>

using TPngGammaTable = std::array<std::uint8_t, 256>;

// The identity for g = 0 (a file without gamma).
TPngGammaTable PngGammaTable(std::uint32_t gamma);
