#pragma once
// Mirror painting: every stamp and fill also made at the cells mirrored across the map's middle
// column, its middle row, or both.

#include "PencilLine.h"

#include <array>

enum class TMirror { Off, LeftRight, TopBottom, Both };

// Off, left-right, top-bottom, both, and round again: what the mirror key steps through.
TMirror NextMirror(TMirror mirror);

struct TMirrorImages {
  std::array<TCell, 4> Cells{};
  int Count = 0;
  const TCell* begin() const { return Cells.data(); }
  const TCell* end() const { return Cells.data() + Count; }
};

// How one image lies to its cell: its columns, its rows or both turned round the map's middle.
struct TMirrorTurn {
  bool Columns = false;
  bool Rows = false;
  // Column x goes to mapSize-1-x, row y to mapSize-1-y; cells off the map mirror the same way.
  TCell operator()(TCell cell, int mapSize) const
  {
    return TCell{Columns ? mapSize - 1 - cell.X : cell.X, Rows ? mapSize - 1 - cell.Y : cell.Y};
  }
};

struct TMirrorTurns {
  std::array<TMirrorTurn, 4> Turns{};
  int Count = 0;
  const TMirrorTurn* begin() const { return Turns.data(); }
  const TMirrorTurn* end() const { return Turns.data() + Count; }
};

// The turn of each image, in the order MirrorImages gives them: none first.
TMirrorTurns MirrorTurns(TMirror mirror);

// The cell itself first, then its mirror images, one for each turn; on an axis images fall on
// one cell and are all given.
TMirrorImages MirrorImages(TCell cell, TMirror mirror, int mapSize);
