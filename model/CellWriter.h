#pragma once
// The one path by which cells change while a map is edited: each write goes to the editor's grid,
// then the overview, the colour raster and the heights, and never outside the map square. A
// recorder, when given, keeps each cell as it was before its first write; the writer gathers the
// rectangle it changed.

#include "CellRect.h"
#include "CellView.h"
#include "MapDocument.h"

#include <cstdint>

class TStrokeRecorder;
struct TStroke;
enum class TStrokeSide;

class TCellWriter {
public:
  TCellWriter(TMapDocument& doc, TZoomedView& grid, TCellView* overview = nullptr,
              TStrokeRecorder* recorder = nullptr)
    : Doc(doc), Grid(grid), Overview(overview), Recorder(recorder)
  {
  }

  TMapDocument& Doc;

  // The cells firstColumn..lastColumn of one row take the colour and the low 8 bits of level;
  // the part outside the map is left out.
  void WriteRun(int row, int firstColumn, int lastColumn, TColor color, int level);
  // The cells firstColumn..lastColumn of one row, each with its own colour and level; the caller
  // keeps them in the map.
  void WriteCells(int row, int firstColumn, int lastColumn, const TColor* colors, const std::uint8_t* levels);
  // The cells of a step of the history put back as it left them (before it for an undo, after it
  // for a redo), with how their squares showed; unrecorded.
  void Restore(const TStroke& stroke, TStrokeSide side);

  const TCellRect& Changed() const { return ChangedCells; }

private:
  // The path of a run already inside the map: the recorder, paint(view) on the grid and the
  // overview, then the raster and the heights cell by cell from colorAt(i) and levelAt(i).
  template <typename TPaintView, typename TColorAt, typename TLevelAt>
  void Write(int row, int firstColumn, int lastColumn, TPaintView paint, TColorAt colorAt, TLevelAt levelAt);

  TZoomedView& Grid;
  TCellView* Overview;
  TStrokeRecorder* Recorder;
  TCellRect ChangedCells;
};
