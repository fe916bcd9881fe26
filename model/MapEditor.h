#pragma once
// The editing core: while a grid shows the map, the stroke in progress, the history of strokes
// with its saved point, and Modified as "not at the saved point". Every cell it changes goes
// through one TCellWriter; each operation reports the rectangle of cells it changed.

#include "CellBlock.h"
#include "CellRect.h"
#include "CellView.h"
#include "EditHistory.h"
#include "MapDocument.h"
#include "Mirror.h"
#include "PencilLine.h"
#include "PencilStamp.h"
#include "RegionFill.h"
#include "Sculpt.h"
#include "StrokeRecord.h"

#include <cstddef>
#include <functional>
#include <span>

// What a stroke paints with: the pencil's or the eraser's colour and level, the square's side, and
// the mode (the Level mode writes the paint's level).
struct TBrush {
  TPaint Paint;
  int PointSize = 1;
  TPencilMode Mode = TPencilMode::Pencil;
  // Every stamp also made at the mirrored cells, in the same stroke.
  TMirror Mirror = TMirror::Off;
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
  // Sets the map's size for a size-list index, as the size list does; by default straight on the
  // document.
  std::function<void(int sizeIndex)> SetSizeIndex;
  // After a resize, its undo or redo: the views are made anew at the map's new size from the
  // document, which already holds the step's cells.
  std::function<void()> OnResized;
  // The stamps of the erode mode at the centres and their mirror images; without it that mode
  // paints nothing. The model leaves erosion to the land library above it.
  std::function<void(TCellWriter& writer, std::span<const TCell> centres, TMirror mirror, int pointSize)>
    ErosionStamps;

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
  TCellRect Fill(TCell cell, TPaint paint, TMirror mirror = TMirror::Off);

  // Each of these is one step of the history (none when no cell changed), ending any stroke held.
  // The rectangle's cells in the map take the paint.
  TCellRect FillRect(TCellRect rect, TPaint paint);
  // The block's cells written with its top-left at the cell; the part outside the map is left out.
  TCellRect PlaceBlock(const TCellBlock& block, TCell topLeft);
  // The whole map replaced by a block of its size, as a whole-map transform makes it.
  TCellRect ReplaceMap(const TCellBlock& map);
  // The map square becomes the size of the index: a larger one keeps the map at the top-left and
  // gives the new cells the paint, a smaller one crops, its cut cells left with the background
  // colour outside the map. Its undo gives back the size and every cell.
  TCellRect Resize(int sizeIndex, TPaint paint, TColor background);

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
  // The stamps of a mode that shapes levels: a sculpt mode's or erosion's.
  void ShapeStamps(TCellWriter& writer, std::span<const TCell> centres, const TBrush& brush);
  // Undo (the cells as before a step) or redo (as after it).
  TCellRect TakeStep(TStrokeSide side);
  TCellRect Apply(const TStroke& stroke, TStrokeSide side);
  // A resize's step: the stores, the size through the size list, then the views made anew.
  TCellRect ApplyResize(const TStroke& step, TStrokeSide side);
  // A step of one edit through the recording writer, kept in the history.
  template <typename TEdit>
  TCellRect RecordedEdit(TEdit edit);
  // What the recorder gathered becomes the newest step, unless it changed nothing.
  void KeepRecorded();
  void DropStroke();
  void SyncModified();
};
