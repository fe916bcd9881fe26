#pragma once
// The one operation that changes cells one by one: a square pencil or eraser stamp written into
// the editor's picture, the colour raster and the heights, clamped to the map.

#include "DrawingState.h"
#include "MapDocument.h"

// The editor's zoomed picture of the map, as far as the stamp needs it.
class TZoomedView {
public:
  virtual ~TZoomedView() = default;
  virtual void PaintCell(int column, int row, TColor color) = 0;
  // The cells firstColumn..lastColumn of one row, as PaintCell on each from left to right.
  virtual void PaintRun(int row, int firstColumn, int lastColumn, TColor color)
  {
    for (int column = firstColumn; column <= lastColumn; ++column)
      PaintCell(column, row, color);
  }
};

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

// Marks the document modified, then row by row paints the row's run of cells in the view, then
// the raster and the heights (low 8 bits of level) of those cells.
void PencilStamp(TMapDocument& doc, TZoomedView& view, int x, int y, TColor color, int level, int pointSize);
