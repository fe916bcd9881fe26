#include "MapEditor.h"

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
    PencilStamp(writer, cell.X, cell.Y, brush.Paint.Color, brush.Paint.Level, brush.PointSize);
  else
    SculptStamps(writer, std::span(&cell, 1), brush.Mode, brush.Paint.Level, brush.PointSize);
  SyncModified();
  return writer.Changed();
}

TCellRect TMapEditor::ExtendStroke(TCell cell, const TBrush& brush)
{
  if (!Held)
    return {};
  TCellWriter writer = StrokeWriter();
  if (brush.Mode == TPencilMode::Pencil)
    PencilLine(writer, LastStamped, cell, brush.Paint.Color, brush.Paint.Level, brush.PointSize);
  else
    SculptStamps(writer, StampsAlong(LastStamped, cell, brush.PointSize, Doc.MapSize), brush.Mode, brush.Paint.Level,
                 brush.PointSize);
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

TCellRect TMapEditor::Fill(TCell cell, TPaint paint)
{
  EndStroke();
  if (!Grid)
    return {};
  TCellWriter writer = StrokeWriter();
  FillRegion(writer, cell, paint);
  KeepRecorded();
  SyncModified();
  return writer.Changed();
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

TCellRect TMapEditor::Apply(const TStroke& stroke, TStrokeSide side)
{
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
