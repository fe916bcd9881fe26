#pragma once
// The pictures of the map that follow every cell write: the overview at one pixel per cell, and
// the editor's zoomed grid, which also tells how a cell's square shows and can put that back.

#include "Color.h"

#include <cstdint>

// How a cell's inner square shows in the zoomed grid: as the grid was built (a 6 x 6 square
// beside strips of the grid's background or closing line) or as the pencil leaves it (7 x 7).
enum class TCellLook : std::uint8_t { Built, Stamped };

class TCellView {
public:
  virtual ~TCellView() = default;
  virtual void PaintCell(int column, int row, TColor color) = 0;
  // The cells firstColumn..lastColumn of one row, as PaintCell on each from left to right.
  virtual void PaintRun(int row, int firstColumn, int lastColumn, TColor color)
  {
    for (int column = firstColumn; column <= lastColumn; ++column)
      PaintCell(column, row, color);
  }
  // The cells firstColumn..lastColumn of one row, each in its own colour from colors.
  virtual void PaintCells(int row, int firstColumn, int lastColumn, const TColor* colors)
  {
    for (int column = firstColumn; column <= lastColumn; ++column)
      PaintCell(column, row, colors[column - firstColumn]);
  }
};

// The editor's zoomed picture of the map, as far as editing needs it.
class TZoomedView : public TCellView {
public:
  // How the cells of a row show, from column 0; null when every cell shows stamped, as in a view
  // that keeps no other look.
  virtual const TCellLook* RowLooks(int) const { return nullptr; }
  TCellLook Look(int x, int y) const
  {
    const TCellLook* row = RowLooks(y);
    return row ? row[x] : TCellLook::Stamped;
  }
  // The cell shown as it was: stamped, or as the last build left it, in the given colour.
  virtual void RestoreCell(int column, int row, TColor color, TCellLook) { PaintCell(column, row, color); }
};
