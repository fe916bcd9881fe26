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

void TCellWriter::RestoreCell(int x, int y, TColor color, int level, TCellLook look)
{
  if (!Doc.InMap(x, y))
    return;
  Grid.RestoreCell(x, y, color, look);
  if (Overview)
    Overview->PaintCell(x, y, color);
  Doc.SetCellColor(x, y, color);
  Doc.SetHeight(x, y, level);
  ChangedCells.Add(x, y);
}
