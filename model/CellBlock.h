#pragma once
// A rectangle of cells taken out of a map, with the transforms of whole maps and of a block held
// for pasting: flips, quarter turns and a shift with wrap-around.

#include "CellRect.h"
#include "Color.h"
#include "MapDocument.h"

#include <cstdint>
#include <vector>

// Row-major: cell (x, y) of the block at y * Width + x.
struct TCellBlock {
  int Width = 0;
  int Height = 0;
  std::vector<TColor> Colors;
  std::vector<std::uint8_t> Levels;

  TCellBlock() = default;
  TCellBlock(int width, int height);
  bool Empty() const { return Width <= 0 || Height <= 0; }
  std::size_t Index(int x, int y) const { return std::size_t(y) * std::size_t(Width) + std::size_t(x); }
  bool operator==(const TCellBlock&) const = default;
};

// The transforms of a whole map (from its keys and the map tool) and of a block being placed.
enum class TBlockTransform { FlipX, FlipY, TurnClockwise, TurnCounterClockwise };

// The cells of the rectangle, clipped to the map; empty when nothing of it is in the map.
TCellBlock CopyBlock(const TMapDocument& doc, TCellRect rect);
// The whole map square.
TCellBlock MapBlock(const TMapDocument& doc);

// Left-right flip maps column x to Width-1-x, top-bottom row y to Height-1-y; a clockwise turn
// takes the top row to the right column.
TCellBlock Transformed(const TCellBlock& block, TBlockTransform transform);
// Every cell moved dx columns right and dy rows down, what leaves one side coming in at the other.
TCellBlock Shifted(const TCellBlock& block, int dx, int dy);
