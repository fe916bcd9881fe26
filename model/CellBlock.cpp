/*
 * Copies map rectangles into blocks and builds transformed blocks by pulling each output cell from
 * a source cell. CopyBlock clips to the map square and reads the colour and level of each cell.
 * MapBlock is that copy over the whole map. Transformed and Shifted both go through Remapped,
 * which takes an output size and a function from an output cell to a source cell. The quarter
 * turns therefore swap the size by passing h, w.
 */
#include "CellBlock.h"

#include <algorithm>

TCellBlock::TCellBlock(int width, int height)
  : Width(width), Height(height), Colors(std::size_t(width) * std::size_t(height)),
    Levels(std::size_t(width) * std::size_t(height))
{
}

TCellBlock CopyBlock(const TMapDocument& doc, TCellRect rect)
{
  const int left = std::max(rect.Left, 0);
  const int top = std::max(rect.Top, 0);
  const int right = std::min(rect.Right, doc.MapSize - 1);
  const int bottom = std::min(rect.Bottom, doc.MapSize - 1);
  // A rectangle lying wholly outside the map clips to right < left or bottom < top, and gives an
  // empty block.
  if (rect.Empty() || right < left || bottom < top)
    return {};
  TCellBlock block(right - left + 1, bottom - top + 1);
  for (int y = 0; y < block.Height; ++y)
    for (int x = 0; x < block.Width; ++x) {
      block.Colors[block.Index(x, y)] = doc.GetCellColor(left + x, top + y);
      block.Levels[block.Index(x, y)] = doc.GetHeight(left + x, top + y);
    }
  return block;
}

TCellBlock MapBlock(const TMapDocument& doc)
{
  return CopyBlock(doc, TCellRect{0, 0, doc.MapSize - 1, doc.MapSize - 1});
}

namespace {

// A block of the given size whose cell (x, y) is the source's cell from(x, y).
template <typename TFrom>
TCellBlock Remapped(const TCellBlock& source, int width, int height, TFrom from)
{
  TCellBlock out(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // from must give a cell inside the source; nothing here checks it.
      const auto [sx, sy] = from(x, y);
      out.Colors[out.Index(x, y)] = source.Colors[source.Index(sx, sy)];
      out.Levels[out.Index(x, y)] = source.Levels[source.Index(sx, sy)];
    }
  return out;
}

struct TAt {
  int X;
  int Y;
};

int Wrapped(int v, int size)
{
  // C++ % keeps the sign of v, so -1 % 5 is -1, and adding size gives 4.
  const int r = v % size;
  return r < 0 ? r + size : r;
}

} // namespace

TCellBlock Transformed(const TCellBlock& block, TBlockTransform transform)
{
  const int w = block.Width;
  const int h = block.Height;
  switch (transform) {
  case TBlockTransform::FlipX: return Remapped(block, w, h, [&](int x, int y) { return TAt{w - 1 - x, y}; });
  case TBlockTransform::FlipY: return Remapped(block, w, h, [&](int x, int y) { return TAt{x, h - 1 - y}; });
  // For a block 3 wide and 2 high, the output is 2 wide; out (1, y) takes source (y, 0), so the
  // top row becomes the right column.
  case TBlockTransform::TurnClockwise: return Remapped(block, h, w, [&](int x, int y) { return TAt{y, h - 1 - x}; });
  case TBlockTransform::TurnCounterClockwise:
    // out (0, 0) takes source (w - 1, 0): the top-right cell becomes the top-left.
    return Remapped(block, h, w, [&](int x, int y) { return TAt{w - 1 - y, x}; });
  }
  // Reached only for a value outside the four enumerators, which returns the block unchanged.
  return block;
}

TCellBlock Shifted(const TCellBlock& block, int dx, int dy)
{
  // Also keeps Wrapped from taking % by a zero width or height.
  if (block.Empty())
    return block;
  const int w = block.Width;
  const int h = block.Height;
  // Reduced first: x - dx would overflow for a shift near the ends of int.
  const int sx = Wrapped(dx, w);
  const int sy = Wrapped(dy, h);
  // With w = 4 and dx = 1, out column 0 takes source column Wrapped(-1, 4) = 3, so the last column
  // comes in at the left.
  return Remapped(block, w, h, [&](int x, int y) { return TAt{Wrapped(x - sx, w), Wrapped(y - sy, h)}; });
}
