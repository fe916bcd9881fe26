/*
 * Lays out a PNG's pixel data: one pass for a plain image, else the nonempty Adam7 passes, each
 * every DX-th column from X0 and DY-th row from Y0.
 */
#include "PngAdam7.h"

namespace {

struct TAdam7Step {
  std::uint32_t X0, Y0, DX, DY;
};

constexpr std::array<TAdam7Step, 7> Adam7{{
  {0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4}, {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2},
}};

} // namespace

TPngPassList PngPasses(const TPngHeader& h)
{
  TPngPassList list;
  if (h.Interlace == PngInterlaceNone) {
    list.Pass[0] = {h.Width, h.Height, 0, 0, 1, 1};
    list.Count = 1;
    return list;
  }
  for (const TAdam7Step& s : Adam7) {
    // Ceiling division: width 5 in the second pass (X0 4, DX 8) gives (5 - 4 + 7) / 8 = 1 column.
    const std::uint32_t w = h.Width > s.X0 ? (h.Width - s.X0 + s.DX - 1) / s.DX : 0;
    const std::uint32_t rows = h.Height > s.Y0 ? (h.Height - s.Y0 + s.DY - 1) / s.DY : 0;
    if (w == 0 || rows == 0)
      continue;
    list.Pass[std::size_t(list.Count++)] = {w, rows, s.X0, s.Y0, s.DX, s.DY};
  }
  return list;
}

std::uint64_t PngImageDataBytes(const TPngHeader& h)
{
  const TPngPassList passes = PngPasses(h);
  std::uint64_t total = 0;
  for (int i = 0; i < passes.Count; ++i)
    total += (PngRowBytes(h, passes.Pass[std::size_t(i)].Width) + 1) * passes.Pass[std::size_t(i)].Height;
  return total;
}
