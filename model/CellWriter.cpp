#include "CellWriter.h"

#include "StrokeRecord.h"

#include <algorithm>

void TCellWriter::WriteRun(int row, int firstColumn, int lastColumn, TColor color, int level)
{
  if (row < 0 || row >= Doc.MapSize)
    return;
  firstColumn = std::max(firstColumn, 0);
  lastColumn = std::min(lastColumn, Doc.MapSize - 1);
  if (lastColumn < firstColumn)
    return;
  if (Recorder)
    for (int column = firstColumn; column <= lastColumn; ++column)
      Recorder->Touch(Doc, Grid, column, row);
  Grid.PaintRun(row, firstColumn, lastColumn, color);
  if (Overview)
    Overview->PaintRun(row, firstColumn, lastColumn, color);
  for (int column = firstColumn; column <= lastColumn; ++column) {
    Doc.SetCellColor(column, row, color);
    Doc.SetHeight(column, row, level);
  }
  ChangedCells.AddRun(row, firstColumn, lastColumn);
}

void TCellWriter::WriteCells(int row, int firstColumn, int lastColumn, const TColor* colors,
                             const std::uint8_t* levels)
{
  if (!Doc.InMap(firstColumn, row) || !Doc.InMap(lastColumn, row) || lastColumn < firstColumn)
    return;
  if (Recorder)
    for (int column = firstColumn; column <= lastColumn; ++column)
      Recorder->Touch(Doc, Grid, column, row);
  Grid.PaintCells(row, firstColumn, lastColumn, colors);
  if (Overview)
    Overview->PaintCells(row, firstColumn, lastColumn, colors);
  for (int column = firstColumn; column <= lastColumn; ++column) {
    Doc.SetCellColor(column, row, colors[column - firstColumn]);
    Doc.SetHeight(column, row, levels[column - firstColumn]);
  }
  ChangedCells.AddRun(row, firstColumn, lastColumn);
}

void TCellWriter::Restore(const TStroke& stroke, TStrokeSide side)
{
  const bool before = side == TStrokeSide::Before;
  for (const TCellChange& c : stroke.Changes) {
    if (!Doc.InMap(c.X, c.Y))
      continue;
    const TColor color = before ? c.OldColor : c.NewColor;
    Grid.RestoreCell(c.X, c.Y, color, before ? c.OldLook : TCellLook::Stamped);
    if (Overview)
      Overview->PaintCell(c.X, c.Y, color);
    Doc.SetCellColor(c.X, c.Y, color);
    Doc.SetHeight(c.X, c.Y, before ? c.OldLevel : c.NewLevel);
  }
  ChangedCells.Add(stroke.Area);
}
