#pragma once
// The editor window: the map at eight pixels per cell with a black grid, painted with the pencil,
// erased with Ctrl, picked with the right button; pointer moves update the overview's readouts.

#include "CellRect.h"
#include "Dialogs.h"
#include "DrawingState.h"
#include "GridRaster.h"
#include "ImageBox.h"
#include "MapDocument.h"
#include "MapEditor.h"

#include <QScrollArea>

class TForm1;
class TFormMap;

class TFormEdit : public QScrollArea {
public:
  TFormEdit(TMapDocument& doc, TMapEditor& editor, TDrawingState& state, TDialogs& dialogs, TForm1& form1,
            TFormMap& formMap, QWidget* parent = nullptr);

  TMapDocument& Doc;
  TMapEditor& Editor;
  TDrawingState& State;
  TDialogs& Dialogs;
  TForm1& Form1;
  TFormMap& FormMap;

  // Shows GridImage; its pixels are the image's pixels.
  TImageBox* GridView = nullptr;
  int LastCellX = 0;
  int LastCellY = 0;

  // A left press on the grid started a stroke that no release, other press or activation ended.
  bool Drawing() const { return Editor.StrokeHeld(); }
  bool HasGrid() const { return Editor.HasMap(); }
  const QImage& GridImage() const;

  void NewGrid();
  // The grid from the overview after a load; the map as loaded is its saved point unless
  // atSavedPoint is false (a restored copy).
  void RedrawFromOverview(bool atSavedPoint = true);
  void BuildGrid();
  // The close step without the hiding: the prompt, then the grid released, the size list enabled
  // and the overview reset. False when the prompt's save was cancelled; then nothing changes.
  bool FormClose();
  void FormActivate();

  void GridMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y);
  // A move with the buttons held then; it paints only while the left one is.
  void GridMouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, int x, int y);
  void GridMouseUp();
  // The press's stamp at a pointer position in grid pixels; it starts the stroke.
  void PaintAt(Qt::KeyboardModifiers modifiers, int x, int y);
  // Shift with the left press: the region of the cell at a pointer position filled with the
  // pencil's paint, or the eraser's with Ctrl.
  void FillAt(Qt::KeyboardModifiers modifiers, int x, int y);

  // Ctrl+Z and Ctrl+Shift+Z / Ctrl+Y: a stroke taken back or made again, except during a stroke
  // or under a modal dialog.
  void Undo();
  void Redo();

protected:
  void closeEvent(QCloseEvent* event) override;
  bool event(QEvent* event) override;

private:
  // Once the frame is known, the client area shrinks so the window keeps its outer size; only
  // the first time, so a size the user gives the window later stays.
  void FitOuterSize();
  bool OuterSizeFitted = false;
  // The grid's pixel work, over GridView's image.
  TGridRaster Raster;
  TBrush BrushFor(Qt::KeyboardModifiers modifiers) const;
  bool CanUseHistory() const;
  void CreateShortcuts();
  // Runs an edit of the core on the grid's current pixels and repaints the cells it changed.
  template <typename TEdit>
  void Edit(TEdit edit);
  void RepaintCells(const TCellRect& cells);
  // Makes or reuses the grid's pixels for the current size; the picture is drawn by the caller.
  void PrepareGrid(bool atSavedPoint = true);
  // Points the raster at the image's pixels, which a copy of the image may have moved.
  void GridPixels();
  void ShowReadouts(int x, int y);
  void PickAt(int x, int y);
};
