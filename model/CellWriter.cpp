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
    Recorder->Touch(Doc, Grid.RowLooks(row), row, firstColumn, lastColumn);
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
    Recorder->Touch(Doc, Grid.RowLooks(row), row, firstColumn, lastColumn);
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
  const auto restore = [&](auto color, auto level, auto look) {
    for (const TCellChange& c : stroke.Changes) {
      if (!Doc.InMap(c.X, c.Y))
        continue;
      Grid.RestoreCell(c.X, c.Y, color(c), look(c));
      if (Overview)
        Overview->PaintCell(c.X, c.Y, color(c));
      Doc.SetCellColor(c.X, c.Y, color(c));
      Doc.SetHeight(c.X, c.Y, level(c));
    }
  };
  if (side == TStrokeSide::Before)
    restore([](const TCellChange& c) { return c.OldColor; }, [](const TCellChange& c) { return c.OldLevel; },
            [](const TCellChange& c) { return c.OldLook; });
  else
    restore([](const TCellChange& c) { return c.NewColor; }, [](const TCellChange& c) { return c.NewLevel; },
            [](const TCellChange&) { return TCellLook::Stamped; });
  ChangedCells.Add(stroke.Area);
}
