#include "RegionFill.h"

#include <vector>

namespace {

// The cells still to fill: those of the region's colour and level. Filled cells hold the paint,
// which differs, so no cell is taken twice.
struct TRegion {
  const TMapDocument& Doc;
  TColor Color;
  std::uint8_t Level;
  bool Holds(int x, int y) const { return Doc.GetCellColor(x, y) == Color && Doc.GetHeight(x, y) == Level; }
};

} // namespace

void FillRegion(TCellWriter& writer, TCell cell, TPaint paint)
{
  const TMapDocument& doc = writer.Doc;
  if (!doc.InMap(cell.X, cell.Y))
    return;
  const TRegion region{doc, doc.GetCellColor(cell.X, cell.Y), doc.GetHeight(cell.X, cell.Y)};
  if (region.Color == paint.Color && region.Level == std::uint8_t(paint.Level))
    return;
  const int last = doc.MapSize - 1;
  // Scanline fill: a seed grows to its whole run in the row, the run is written, and each run of
  // region cells touching it in the rows above and below becomes a seed.
  std::vector<TCell> seeds{cell};
  while (!seeds.empty()) {
    const TCell seed = seeds.back();
    seeds.pop_back();
    if (!region.Holds(seed.X, seed.Y))
      continue;
    int left = seed.X;
    int right = seed.X;
    while (left > 0 && region.Holds(left - 1, seed.Y))
      --left;
    while (right < last && region.Holds(right + 1, seed.Y))
      ++right;
    writer.WriteRun(seed.Y, left, right, paint.Color, paint.Level);
    for (const int y : {seed.Y - 1, seed.Y + 1}) {
      if (y < 0 || y > last)
        continue;
      for (int x = left; x <= right; ++x) {
        if (!region.Holds(x, y))
          continue;
        seeds.push_back(TCell{x, y});
        while (x < right && region.Holds(x + 1, y))
          ++x;
      }
    }
  }
}
