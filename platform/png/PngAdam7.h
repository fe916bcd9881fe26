#pragma once
// The passes an image's rows arrive in: one for a plain image, seven (Adam7) for an interlaced one.

#include "PngHeader.h"

#include <array>
#include <cstdint>

struct TPngPass {
  std::uint32_t Width = 0;  // pixels per row of this pass
  std::uint32_t Height = 0; // rows of this pass
  std::uint32_t X0 = 0, Y0 = 0, DX = 1, DY = 1;
};

struct TPngPassList {
  std::array<TPngPass, 7> Pass{};
  int Count = 0;
};

// Passes with no pixels are left out: they have no rows in the data either.
TPngPassList PngPasses(const TPngHeader& h);

// Bytes of the decompressed image data: every row of every pass with its filter-type byte.
std::uint64_t PngImageDataBytes(const TPngHeader& h);
