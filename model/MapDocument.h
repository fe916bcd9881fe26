#pragma once
// The one map being edited: levels and display colours of a fixed 256 x 256 store, of which the
// top-left MapSize square is the map.

#include "Color.h"

#include <array>
#include <cstdint>
#include <string>

constexpr int MaxMapSize = 256;
constexpr int MapSizeCount = 3;

// Side of the map for a size-list index (0, 1, 2 -> 64, 128, 256); 0 for any other index.
int MapSizeForIndex(int index);

class TMapDocument {
public:
  static constexpr int CellCount = MaxMapSize * MaxMapSize;

  // Column-major: cell (x, y) at x * 256 + y.
  std::array<std::uint8_t, CellCount> Heights{};
  // Row-major like an image: cell (x, y) at y * 256 + x.
  std::array<TColor, CellCount> ColorRaster{};
  int MapSize = 0;
  int MapSizeIndex = -1;
  bool Modified = false;
  std::string CurrentFileName;

  void ClearHeights();
  void FillHeights(int level);
  // Indices other than 0, 1, 2 (an unselected size list reports -1) change nothing.
  void SetMapSizeIndex(int index);
  void ResetColorRaster(TColor color, TColor background);

  // Callers keep x and y within 0..255; nothing is checked here.
  std::uint8_t GetHeight(int x, int y) const { return Heights[std::size_t(x) * MaxMapSize + std::size_t(y)]; }
  void SetHeight(int x, int y, int level) { Heights[std::size_t(x) * MaxMapSize + std::size_t(y)] = std::uint8_t(level); }
  TColor GetCellColor(int x, int y) const { return ColorRaster[std::size_t(y) * MaxMapSize + std::size_t(x)]; }
  void SetCellColor(int x, int y, TColor c) { ColorRaster[std::size_t(y) * MaxMapSize + std::size_t(x)] = c; }

  bool InMap(int x, int y) const { return x >= 0 && y >= 0 && x < MapSize && y < MapSize; }
};
