/*
 * Runs the edits of the open map and their history. A stroke is held from BeginStroke to
 * EndStroke, its cells recorded as they are written and kept as one step; one-shot edits go
 * through RecordedEdit; undo and redo replay a step through Apply unrecorded. A resize is a step
 * holding every cell of the larger square and both size indexes. Edits, undo and redo end in
 * SyncModified.
 */
#include "MapEditor.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace {

// A resize's cells written to the stores, the side chosen once for all of them.
template <TStrokeSide Side>
void StoreResized(TMapDocument& doc, const TStroke& step)
{
  constexpr bool before = Side == TStrokeSide::Before;
  for (const TCellChange& c : step.Changes) {
    // There is no map check: cells outside the new map are written too, so the stores out there
    // hold what the step recorded.
    doc.SetCellColor(c.X, c.Y, before ? c.OldColor : c.NewColor);
    doc.SetHeight(c.X, c.Y, before ? c.OldLevel : c.NewLevel);
  }
}

} // namespace

TMapEditor::TMapEditor(TMapDocument& doc, int maxSteps, std::size_t maxBytes)
  : Doc(doc), History(maxSteps, maxBytes)
{
}

void TMapEditor::OpenMap(TZoomedView& grid, bool atSavedPoint)
{
  // A held stroke is discarded, not kept as a step.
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
  // A held stroke is first kept as its own step.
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
    // The mirror images pair by index, each drawn from its old place to its new one.
    for (int i = 0; i < to.Count; ++i)
      PencilLine(writer, from.Cells[std::size_t(i)], to.Cells[std::size_t(i)], brush.Paint.Color, brush.Paint.Level,
                 brush.PointSize);
  } else {
    // Shape modes stamp at points along the way instead of drawing a line.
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
  // The recorded cells go back as they were before the stroke, and the step is not pushed.
  const TCellRect changed = Apply(Recorder.Finish(Doc), TStrokeSide::Before);
  SyncModified();
  return changed;
}

void TMapEditor::ShapeStamps(TCellWriter& writer, std::span<const TCell> centres, const TBrush& brush)
{
  // Erode does nothing while ErosionStamps is unset.
  if (brush.Mode != TPencilMode::Erode)
    SculptStamps(writer, centres, brush.Mirror, brush.Mode, brush.Paint.Level, brush.PointSize);
  else if (ErosionStamps)
    ErosionStamps(writer, centres, brush.Mirror, brush.PointSize);
}

template <typename TEdit>
TCellRect TMapEditor::RecordedEdit(TEdit edit)
{
  // The edit becomes its own step, apart from any held stroke.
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
    // WriteRun clips each row, so a rectangle past the map edge still fills its inside part.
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
      // Example: X -3, width 10, map 64 gives columns 0..6, read from the block's column 3.
      const std::int64_t last = std::min<std::int64_t>(std::int64_t(at) + extent, Doc.MapSize) - 1;
      return std::pair{first, last};
    };
    const auto [left, right] = clip(topLeft.X, block.Width);
    const auto [top, bottom] = clip(topLeft.Y, block.Height);
    // When left is above right, the block misses the map sideways and no row is written.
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
  // Row by row, each run of cells alike in a loop of its own, the grid's looks asked once a row:
  // this runs for every cell of the larger square.
  step.Changes.resize(std::size_t(larger) * std::size_t(larger));
  TCellChange* out = step.Changes.data();
  for (int y = 0; y < larger; ++y) {
    const TColor* colors = Doc.ColorRaster.data() + std::size_t(y) * MaxMapSize;
    const auto cell = [&](int x, TColor newColor, bool kept, TCellLook look) {
      const std::uint8_t level = Doc.GetHeight(x, y);
      *out++ = TCellChange{colors[x], newColor, std::uint8_t(x), std::uint8_t(y), level,
                           kept ? level : std::uint8_t(paint.Level), look};
    };
    // Shrinking 128 to 64: row 10 keeps 0..63 and turns 64..127 to background with levels kept,
    // while rows 64..127 turn wholly background. Growing 64 to 128: cells past 63 in either
    // direction take the paint.
    const int keptEnd = y < old ? old : 0;
    const int stayEnd = y < size ? std::min(keptEnd, size) : 0;
    // A grid without looks shows every cell stamped.
    const TCellLook* looks = keptEnd > 0 ? Grid->RowLooks(y) : nullptr;
    const auto look = [&](int x) { return looks ? looks[x] : TCellLook::Stamped; };
    int x = 0;
    for (; x < stayEnd; ++x)
      cell(x, colors[x], true, look(x));
    for (; x < keptEnd; ++x)
      cell(x, background, true, look(x));
    for (; x < larger; ++x)
      cell(x, paint.Color, false, TCellLook::Built);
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
  // No undo or redo while a stroke is held or while no map is open.
  if (Held || !Grid)
    return {};
  const TStroke* step = side == TStrokeSide::Before ? History.Undo() : History.Redo();
  // With nothing to take, the rectangle is empty, yet the state is still synced.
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
  if (before)
    StoreResized<TStrokeSide::Before>(Doc, step);
  else
    StoreResized<TStrokeSide::After>(Doc, step);
  const int index = before ? step.SizeIndexBefore : step.SizeIndexAfter;
  // The SetSizeIndex hook, when set, stands in for the document's own setter.
  if (SetSizeIndex)
    SetSizeIndex(index);
  else
    Doc.SetMapSizeIndex(index);
  // Runs after the stores and size are set, so it sees the new map.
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
  // There is no recorder: replaying a step does not record a new one.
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
