#include "StrokeRecord.h"

namespace {

std::size_t CellIndex(int x, int y)
{
  return std::size_t(y) * MaxMapSize + std::size_t(x);
}

} // namespace

TStrokeRecorder::TStrokeRecorder() : Touched(TMapDocument::CellCount, false) {}

void TStrokeRecorder::Touch(int x, int y, std::uint8_t level, TColor color, TCellLook look)
{
  const std::size_t i = CellIndex(x, y);
  if (Touched[i])
    return;
  Touched[i] = true;
  Cells.push_back(TCellChange{color, color, std::uint8_t(x), std::uint8_t(y), level, level, look});
}

TStroke TStrokeRecorder::Finish(const TMapDocument& doc)
{
  TStroke stroke;
  for (TCellChange c : Cells) {
    Touched[CellIndex(c.X, c.Y)] = false;
    c.NewColor = doc.GetCellColor(c.X, c.Y);
    c.NewLevel = doc.GetHeight(c.X, c.Y);
    if (c.NewColor != c.OldColor || c.NewLevel != c.OldLevel || c.OldLook != TCellLook::Stamped)
      stroke.Changes.push_back(c);
  }
  Cells.clear();
  stroke.Changes.shrink_to_fit();
  return stroke;
}
