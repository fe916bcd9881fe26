/*
 * Holds the size table and the bulk fills over the fixed stores, each fill keeping to the map
 * square in its store's layout.
 */
#include "MapDocument.h"

#include <algorithm>

int MapSizeForIndex(int index)
{
  switch (index) {
  case 0: return 64;
  case 1: return 128;
  case 2: return 256;
  default: return 0;
  }
}

void TMapDocument::ClearHeights()
{
  Heights.fill(0);
}

void TMapDocument::FillHeights(int level)
{
  for (int x = 0; x < MapSize; ++x) {
    // Heights are column-major: only the first MapSize bytes of each column change, and the rest
    // stay.
    auto column = Heights.begin() + std::ptrdiff_t(x) * MaxMapSize;
    std::fill(column, column + MapSize, std::uint8_t(level));
  }
}

void TMapDocument::SetMapSizeIndex(int index)
{
  if (index < 0 || index >= MapSizeCount)
    return;
  MapSizeIndex = index;
  MapSize = MapSizeForIndex(index);
}

void TMapDocument::ResetColorRaster(TColor color, TColor background)
{
  // Outside the map square the raster keeps the background.
  ColorRaster.fill(background);
  for (int y = 0; y < MapSize; ++y) {
    auto row = ColorRaster.begin() + std::ptrdiff_t(y) * MaxMapSize;
    std::fill(row, row + MapSize, color);
  }
}
