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

// The cell itself first, then its mirror images: column x goes to mapSize-1-x, row y to
// mapSize-1-y. Cells off the map mirror the same way.
TMirrorImages MirrorImages(TCell cell, TMirror mirror, int mapSize);
