#pragma once
// The editing core: while a grid shows the map, the stroke in progress, the history of strokes
// with its saved point, and Modified as "not at the saved point". Every cell it changes goes
// through one TCellWriter; each operation reports the rectangle of cells it changed.

#include "CellRect.h"
#include "CellView.h"
#include "EditHistory.h"
#include "MapDocument.h"
#include "PencilLine.h"
#include "PencilStamp.h"
#include "RegionFill.h"
#include "Sculpt.h"
#include "StrokeRecord.h"

#include <cstddef>
#include <functional>

// What a stroke paints with: the pencil's or the eraser's colour and level, the square's side, and
// the mode (the Level mode writes the paint's level).
struct TBrush {
  TPaint Paint;
  int PointSize = 1;
  TPencilMode Mode = TPencilMode::Pencil;
};

class TMapEditor {
public:
  explicit TMapEditor(TMapDocument& doc, int maxSteps = TEditHistory::MaxSteps,
                      std::size_t maxBytes = TEditHistory::MaxBytes);

  // The overview's picture, written with every cell; null for none.
  void SetOverview(TCellView* overview) { Overview = overview; }
  // Called after anything that may change the map or where it stands against its saved point: a
  // stroke begun, ended or taken back, an undo, a redo, a save, a map opened or closed.
  std::function<void()> OnChanged;

  // A grid now shows the map as New or Load left it. A stroke of the map before is dropped, the
  // history starts empty, and the map as it stands is the saved point unless atSavedPoint is false.
  void OpenMap(TZoomedView& grid, bool atSavedPoint = true);
  // The grid is gone and the map given up: the stroke is dropped, the history with it, and
  // Modified is cleared.
  void CloseMap();
  bool HasMap() const { return Grid != nullptr; }

  // A press: any stroke held ends, and a new one starts with the brush's stamp at the cell.
  TCellRect BeginStroke(TCell cell, const TBrush& brush);
  // A move with the button held: the stamps on the line from the cell last stamped to this one
  // (the pencil stamps that cell again, a sculpt mode does not). Nothing when no stroke is held
  // (a release or a new map came first).
  TCellRect ExtendStroke(TCell cell, const TBrush& brush);
  // The release: what the stroke changed becomes one step of the history, none if nothing changed.
  void EndStroke();
  // The stroke taken back: its cells show and hold what they did before it; no step is made.
  TCellRect AbandonStroke();
  bool StrokeHeld() const { return Held; }

  // The region of the cell takes the paint, as one step of the history (none when no cell
  // changed). Any stroke held ends first; the fill holds none, so moves after it paint nothing.
  TCellRect Fill(TCell cell, TPaint paint);

  // A step taken back or made again; nothing while a stroke is held or without a map.
  TCellRect Undo();
  TCellRect Redo();

  // The map as it is now is what the file holds: any stroke ends, and Modified is cleared.
  void MarkSaved();
  bool AtSavedPoint() const { return !Held && History.AtSaved(); }
  const TEditHistory& Steps() const { return History; }

private:
  TMapDocument& Doc;
  TCellView* Overview = nullptr;
  TZoomedView* Grid = nullptr;
  TStrokeRecorder Recorder;
  TEditHistory History;
  bool Held = false;
  TCell LastStamped{0, 0};

  TCellWriter StrokeWriter() { return TCellWriter(Doc, *Grid, Overview, &Recorder); }
  // Undo (the cells as before a step) or redo (as after it).
  TCellRect TakeStep(TStrokeSide side);
  TCellRect Apply(const TStroke& stroke, TStrokeSide side);
  // What the recorder gathered becomes the newest step, unless it changed nothing.
  void KeepRecorded();
  void DropStroke();
  void SyncModified();
};
