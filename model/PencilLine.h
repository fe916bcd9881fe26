#pragma once
// A drag's stamps between two pointer events: the pencil on every cell of the straight line from
// the cell last stamped to the cell now under the pointer, so a fast stroke leaves no gaps.

#include "CellWriter.h"
#include "PencilStamp.h"

#include <cstdint>
#include <vector>

struct TCell {
  int X;
  int Y;
  bool operator==(const TCell&) const = default;
};

// Steps of the line from `from` to `to`: its cells are 0 to LineSteps, the end cells included.
std::int64_t LineSteps(TCell from, TCell to);
// Cell `step` of the line (Bresenham: one cell per step along the longer axis, the other axis
// rounded to the nearest cell, halves away from `from`).
TCell LineCell(TCell from, TCell to, std::int64_t step);

// `to` is `from` or next to it: one stamp at `to`. Otherwise the stamp on every cell of the line,
// both ends included. Each cell is written once, as the stamps one after the other would leave it.
void PencilLine(TCellWriter& writer, TCell from, TCell to, TColor color, int level, int pointSize);

// The cells of the line after `from` up to `to` whose stamps of pointSize reach a map of mapSize:
// one stamp each for the modes whose stamps add up, so the cell stamped last is not stamped again.
std::vector<TCell> StampsAlong(TCell from, TCell to, int pointSize, int mapSize);
