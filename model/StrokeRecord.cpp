#include "StrokeRecord.h"

TStrokeRecorder::TStrokeRecorder() : Touched(TMapDocument::CellCount, 0)
{
  // A stroke never touches more cells than the map has: no growing while the pointer moves.
  Cells.reserve(TMapDocument::CellCount);
}

void TStrokeRecorder::Keep(const TMapDocument& doc, int x, int y, TCellLook look)
{
  Touched[CellIndex(x, y)] = 1;
  const TColor color = doc.GetCellColor(x, y);
  const std::uint8_t level = doc.GetHeight(x, y);
  Cells.push_back(TCellChange{color, color, std::uint8_t(x), std::uint8_t(y), level, level, look});
}

TStroke TStrokeRecorder::Finish(const TMapDocument& doc)
{
  // The cells that changed are gathered at the front, then copied out once at their exact size.
  auto kept = Cells.begin();
  TCellRect area;
  for (TCellChange c : Cells) {
    Touched[CellIndex(c.X, c.Y)] = 0;
    c.NewColor = doc.GetCellColor(c.X, c.Y);
    c.NewLevel = doc.GetHeight(c.X, c.Y);
    if (c.NewColor != c.OldColor || c.NewLevel != c.OldLevel || c.OldLook != TCellLook::Stamped) {
      *kept++ = c;
      area.Add(c.X, c.Y);
    }
  }
  TStroke stroke{std::vector<TCellChange>(Cells.begin(), kept), area};
  Cells.clear();
  return stroke;
}

void TStrokeRecorder::Discard()
{
  for (const TCellChange& c : Cells)
    Touched[CellIndex(c.X, c.Y)] = 0;
  Cells.clear();
}
