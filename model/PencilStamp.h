#pragma once
// The square pencil: what it paints and which cells its stamp covers, and the stamp itself,
// written through the one write path and clamped to the map.

#include "CellWriter.h"
#include "DrawingState.h"
#include "MapDocument.h"

struct TPaint {
  TColor Color;
  int Level;
};

// The pencil paints the current colour and level; the eraser white and level 0.
TPaint PencilPaint(const TDrawingState& state, bool eraser);

// Inclusive cell range of a stamp; empty when a last bound is below its first.
struct TStampRange {
  int FirstColumn;
  int LastColumn;
  int FirstRow;
  int LastRow;
  bool Empty() const { return LastColumn < FirstColumn || LastRow < FirstRow; }
  bool operator==(const TStampRange&) const = default;
};

// The square of side 2 * ((pointSize - 1) / 2) + 1 centred on (x, y), clamped to the map.
// Any int is accepted for every argument.
TStampRange StampRange(int x, int y, int pointSize, int mapSize);

// Row by row, the row's run of cells written with the colour and the low 8 bits of level.
void PencilStamp(TCellWriter& writer, int x, int y, TColor color, int level, int pointSize);
