/*
 * Takes each cell edit through one order: the recorder, the zoomed grid and the overview, then the
 * document's colour raster and heights, and finally the changed rectangle. WriteRun clips to the
 * map and WriteCells drops runs that leave it; both end in Write, while Restore replays a history
 * step unrecorded.
 */
#include "CellWriter.h"

#include "StrokeRecord.h"

#include <algorithm>

template <typename TPaintView, typename TColorAt, typename TLevelAt>
void TCellWriter::Write(int row, int firstColumn, int lastColumn, TPaintView paint, TColorAt colorAt, TLevelAt levelAt)
{
  // This comes first because the grid's PaintCell marks cells stamped, so the old looks must be
  // read before any paint.
  if (Recorder)
    Recorder->Touch(Doc, Grid.RowLooks(row), row, firstColumn, lastColumn);
  paint(Grid);
  if (Overview)
    paint(*Overview);
  for (int column = firstColumn; column <= lastColumn; ++column) {
    // Offsets count from firstColumn: columns 5..7 ask for 0, 1, 2.
    Doc.SetCellColor(column, row, colorAt(column - firstColumn));
    Doc.SetHeight(column, row, levelAt(column - firstColumn));
  }
  ChangedCells.AddRun(row, firstColumn, lastColumn);
}

void TCellWriter::WriteRun(int row, int firstColumn, int lastColumn, TColor color, int level)
{
  if (row < 0 || row >= Doc.MapSize)
    return;
  // On a 64-cell map, columns -3..70 become 0..63; a run wholly off the map ends with last below
  // first and is dropped.
  firstColumn = std::max(firstColumn, 0);
  lastColumn = std::min(lastColumn, Doc.MapSize - 1);
  if (lastColumn < firstColumn)
    return;
  Write(row, firstColumn, lastColumn, [&](TCellView& view) { view.PaintRun(row, firstColumn, lastColumn, color); },
        [&](int) { return color; }, [&](int) { return level; });
}

void TCellWriter::WriteCells(int row, int firstColumn, int lastColumn, const TColor* colors,
                             const std::uint8_t* levels)
{
  // Nothing is clipped here: a run with either end outside the map is left out whole.
  if (!Doc.InMap(firstColumn, row) || !Doc.InMap(lastColumn, row) || lastColumn < firstColumn)
    return;
  Write(row, firstColumn, lastColumn, [&](TCellView& view) { view.PaintCells(row, firstColumn, lastColumn, colors); },
        [&](int i) { return colors[i]; }, [&](int i) { return int(levels[i]); });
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
  // A redo leaves each cell stamped, as the pencil left it.
  if (side == TStrokeSide::Before)
    restore([](const TCellChange& c) { return c.OldColor; }, [](const TCellChange& c) { return c.OldLevel; },
            [](const TCellChange& c) { return c.OldLook; });
  else
    restore([](const TCellChange& c) { return c.NewColor; }, [](const TCellChange& c) { return c.NewLevel; },
            [](const TCellChange&) { return TCellLook::Stamped; });
  ChangedCells.Add(stroke.Area);
}
