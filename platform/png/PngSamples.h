#pragma once
// Turns unfiltered rows of any colour type and bit depth into 8-bit RGBA: 16-bit samples by their
// high byte, grey scaled to 0..255, palette entries looked up, gamma on colours only, alpha 255
// where the image has none.

#include "PngGamma.h"
#include "PngHeader.h"

#include <array>
#include <cstddef>
#include <cstdint>

struct TPngColorMap {
  std::array<std::uint8_t, 256 * 3> Palette{}; // gamma already applied
  int PaletteSize = 0;
  TPngGammaTable Gamma{};
  bool HasGamma = false;
};

constexpr int RgbaBytes = 4;

// Writes `count` pixels of `raw` (one row of a pass) to `rgba`, four bytes each.
void ExpandRowToRgba(const TPngHeader& h, const TPngColorMap& map, const std::uint8_t* raw,
                     std::uint32_t count, std::uint8_t* rgba);

// True when every index of the row's `count` pixels names an entry of the palette.
bool PaletteIndicesValid(const std::uint8_t* raw, std::uint32_t count, int depth, int paletteSize);
