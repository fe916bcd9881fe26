#pragma once
// The editor view's cell arithmetic at every zoom: which cell a pointer pixel names, which pixels
// a rectangle of cells covers, the next pitch in or out, and the scroll that keeps a point still.

#include "CellRect.h"
#include "DrawingState.h"

#include <array>

// Pixels per cell the editor can show; CellPitch is the default and the picture tests read.
inline constexpr std::array<int, 5> ZoomPitches{2, 4, 8, 16, 32};
// From this pitch up the view keeps the grid lines; below it a cell is a plain square.
constexpr int GridLinePitch = CellPitch;

// A rectangle of view pixels.
struct TPixelRect {
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
  bool operator==(const TPixelRect&) const = default;
};

// The cell of a pointer pixel, truncated toward zero as the editor's press reads it: pixels
// -pitch + 1 .. pitch - 1 all give cell 0.
constexpr int CellOfPixel(int pixel, int pitch = CellPitch)
{
  return pixel / pitch;
}

// The pixels the cells of a rectangle cover at a pitch; empty for an empty rectangle.
TPixelRect PixelsOfCells(const TCellRect& cells, int pitch);

// The next larger or smaller pitch of ZoomPitches; the same at either end. A pitch not in the
// list steps from the nearest one.
int ZoomedIn(int pitch);
int ZoomedOut(int pitch);

// The scroll position after a zoom from oldPitch to newPitch that keeps the view point at offset
// pointer (pixels from the view's edge) over the same place of the map, before clamping.
int ScrollKeepingPoint(int scroll, int pointer, int oldPitch, int newPitch);
