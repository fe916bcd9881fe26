#include "MapEditor.h"

#include <algorithm>
#include <cstdint>
#include <utility>

TMapEditor::TMapEditor(TMapDocument& doc, int maxSteps, std::size_t maxBytes)
  : Doc(doc), History(maxSteps, maxBytes)
{
}

void TMapEditor::OpenMap(TZoomedView& grid, bool atSavedPoint)
{
  DropStroke();
  Grid = &grid;
  History.Clear(atSavedPoint);
  SyncModified();
}

void TMapEditor::CloseMap()
{
  DropStroke();
  Grid = nullptr;
  History.Clear();
  SyncModified();
}

TCellRect TMapEditor::BeginStroke(TCell cell, const TBrush& brush)
{
  EndStroke();
  if (!Grid)
    return {};
  Held = true;
  LastStamped = cell;
  TCellWriter writer = StrokeWriter();
  if (brush.Mode == TPencilMode::Pencil)
    for (const TCell& image : MirrorImages(cell, brush.Mirror, Doc.MapSize))
      PencilStamp(writer, image.X, image.Y, brush.Paint.Color, brush.Paint.Level, brush.PointSize);
  else
    ShapeStamps(writer, std::span(&cell, 1), brush);
  SyncModified();
  return writer.Changed();
}

TCellRect TMapEditor::ExtendStroke(TCell cell, const TBrush& brush)
{
  if (!Held)
    return {};
  TCellWriter writer = StrokeWriter();
  if (brush.Mode == TPencilMode::Pencil) {
    const TMirrorImages from = MirrorImages(LastStamped, brush.Mirror, Doc.MapSize);
    const TMirrorImages to = MirrorImages(cell, brush.Mirror, Doc.MapSize);
    for (int i = 0; i < to.Count; ++i)
      PencilLine(writer, from.Cells[std::size_t(i)], to.Cells[std::size_t(i)], brush.Paint.Color, brush.Paint.Level,
                 brush.PointSize);
  } else {
    ShapeStamps(writer, StampsAlong(LastStamped, cell, brush.PointSize, Doc.MapSize), brush);
  }
  LastStamped = cell;
  return writer.Changed();
}

void TMapEditor::EndStroke()
{
  if (!Held)
    return;
  Held = false;
  KeepRecorded();
  SyncModified();
}

TCellRect TMapEditor::AbandonStroke()
{
  if (!Held)
    return {};
  Held = false;
  const TCellRect changed = Apply(Recorder.Finish(Doc), TStrokeSide::Before);
  SyncModified();
  return changed;
}

void TMapEditor::ShapeStamps(TCellWriter& writer, std::span<const TCell> centres, const TBrush& brush)
{
  if (brush.Mode != TPencilMode::Erode)
    SculptStamps(writer, centres, brush.Mirror, brush.Mode, brush.Paint.Level, brush.PointSize);
  else if (ErosionStamps)
    ErosionStamps(writer, centres, brush.Mirror, brush.PointSize);
}

template <typename TEdit>
TCellRect TMapEditor::RecordedEdit(TEdit edit)
{
  EndStroke();
  if (!Grid)
    return {};
  TCellWriter writer = StrokeWriter();
  edit(writer);
  KeepRecorded();
  SyncModified();
  return writer.Changed();
}

TCellRect TMapEditor::Fill(TCell cell, TPaint paint, TMirror mirror)
{
  return RecordedEdit([&](TCellWriter& writer) {
    for (const TCell& image : MirrorImages(cell, mirror, Doc.MapSize))
      FillRegion(writer, image, paint);
  });
}

TCellRect TMapEditor::FillRect(TCellRect rect, TPaint paint)
{
  return RecordedEdit([&](TCellWriter& writer) {
    if (rect.Empty())
      return;
    for (int row = rect.Top; row <= rect.Bottom; ++row)
      writer.WriteRun(row, rect.Left, rect.Right, paint.Color, paint.Level);
  });
}

TCellRect TMapEditor::PlaceBlock(const TCellBlock& block, TCell topLeft)
{
  return RecordedEdit([&](TCellWriter& writer) {
    // 64-bit: a block far off the map must not overflow on the way to being left out.
    const auto clip = [&](int at, int extent) {
      const std::int64_t first = std::max<std::int64_t>(at, 0);
      const std::int64_t last = std::min<std::int64_t>(std::int64_t(at) + extent, Doc.MapSize) - 1;
      return std::pair{first, last};
    };
    const auto [left, right] = clip(topLeft.X, block.Width);
    const auto [top, bottom] = clip(topLeft.Y, block.Height);
    for (std::int64_t row = top; row <= bottom && left <= right; ++row) {
      const std::size_t from = block.Index(int(left - topLeft.X), int(row - topLeft.Y));
      writer.WriteCells(int(row), int(left), int(right), &block.Colors[from], &block.Levels[from]);
    }
  });
}

TCellRect TMapEditor::ReplaceMap(const TCellBlock& map)
{
  if (map.Width != Doc.MapSize || map.Height != Doc.MapSize)
    return {};
  return PlaceBlock(map, TCell{0, 0});
}

TCellRect TMapEditor::Resize(int sizeIndex, TPaint paint, TColor background)
{
  EndStroke();
  const int size = MapSizeForIndex(sizeIndex);
  // A map without a size (no size was ever chosen) has no size to come back to.
  if (!Grid || size == 0 || size == Doc.MapSize || Doc.MapSize == 0)
    return {};
  const int old = Doc.MapSize;
  const int larger = std::max(old, size);
  TStroke step;
  step.SizeIndexBefore = Doc.MapSizeIndex;
  step.SizeIndexAfter = sizeIndex;
  // The views are made anew: every cell of the larger square is kept, with how it showed.
  step.Changes.reserve(std::size_t(larger) * std::size_t(larger));
  for (int y = 0; y < larger; ++y)
    for (int x = 0; x < larger; ++x) {
      const bool wasIn = x < old && y < old;
      const bool staysIn = x < size && y < size;
      const TColor color = Doc.GetCellColor(x, y);
      const std::uint8_t level = Doc.GetHeight(x, y);
      const TColor newColor = wasIn ? (staysIn ? color : background) : paint.Color;
      const std::uint8_t newLevel = wasIn ? level : std::uint8_t(paint.Level);
      step.Changes.push_back(TCellChange{color, newColor, std::uint8_t(x), std::uint8_t(y), level, newLevel,
                                         wasIn ? Grid->Look(x, y) : TCellLook::Built});
    }
  step.Area = TCellRect{0, 0, larger - 1, larger - 1};
  const TCellRect changed = Apply(step, TStrokeSide::After);
  History.Push(std::move(step));
  SyncModified();
  return changed;
}

TCellRect TMapEditor::Undo()
{
  return TakeStep(TStrokeSide::Before);
}

TCellRect TMapEditor::Redo()
{
  return TakeStep(TStrokeSide::After);
}

TCellRect TMapEditor::TakeStep(TStrokeSide side)
{
  if (Held || !Grid)
    return {};
  const TStroke* step = side == TStrokeSide::Before ? History.Undo() : History.Redo();
  const TCellRect changed = step ? Apply(*step, side) : TCellRect{};
  SyncModified();
  return changed;
}

void TMapEditor::MarkSaved()
{
  EndStroke();
  History.MarkSaved();
  Doc.Modified = false;
  SyncModified();
}

TCellRect TMapEditor::ApplyResize(const TStroke& step, TStrokeSide side)
{
  const bool before = side == TStrokeSide::Before;
  // The stores first, inside the map and out; then the views are made anew from them.
  for (const TCellChange& c : step.Changes) {
    Doc.SetCellColor(c.X, c.Y, before ? c.OldColor : c.NewColor);
    Doc.SetHeight(c.X, c.Y, before ? c.OldLevel : c.NewLevel);
  }
  const int index = before ? step.SizeIndexBefore : step.SizeIndexAfter;
  if (SetSizeIndex)
    SetSizeIndex(index);
  else
    Doc.SetMapSizeIndex(index);
  if (OnResized)
    OnResized();
  // A new grid shows every cell built; an undo gives back the cells the pencil had stamped.
  if (before)
    for (const TCellChange& c : step.Changes)
      if (c.OldLook != TCellLook::Built && Doc.InMap(c.X, c.Y))
        Grid->RestoreCell(c.X, c.Y, c.OldColor, c.OldLook);
  return step.Area;
}

TCellRect TMapEditor::Apply(const TStroke& stroke, TStrokeSide side)
{
  if (stroke.Resizes())
    return ApplyResize(stroke, side);
  TCellWriter writer(Doc, *Grid, Overview);
  writer.Restore(stroke, side);
  return writer.Changed();
}

void TMapEditor::KeepRecorded()
{
  if (TStroke step = Recorder.Finish(Doc); !step.Changes.empty())
    History.Push(std::move(step));
}

void TMapEditor::DropStroke()
{
  Held = false;
  Recorder.Discard();
}

void TMapEditor::SyncModified()
{
  // Without a grid there is no map to lose.
  Doc.Modified = Grid && !AtSavedPoint();
  if (OnChanged)
    OnChanged();
}
