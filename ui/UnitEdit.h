#pragma once
// The editor window: the map at eight pixels per cell with a black grid, painted with the pencil,
// erased with Ctrl, picked with the right button; pointer moves update the overview's readouts.
// It zooms, pans and outlines the pencil's square over the grid; it also selects, copies and pastes
// blocks of cells and flips, turns, shifts and resizes the whole map.

#include "CellRect.h"
#include "Dialogs.h"
#include "DrawingState.h"
#include "BlockOverlay.h"
#include "FrameOverlay.h"
#include "GridBox.h"
#include "GridRaster.h"
#include "MapDocument.h"
#include "MapEditor.h"
#include "MirrorOverlay.h"

#include <QCoreApplication>
#include <QPoint>
#include <QScrollArea>

#include <memory>
#include <optional>

class TForm1;
class TFormMap;

class TFormEdit : public QScrollArea {
  Q_DECLARE_TR_FUNCTIONS(TFormEdit)

public:
  TFormEdit(TMapDocument& doc, TMapEditor& editor, TDrawingState& state, TDialogs& dialogs, TForm1& form1,
            TFormMap& formMap, QWidget* parent = nullptr);

  TMapDocument& Doc;
  TMapEditor& Editor;
  TDrawingState& State;
  TDialogs& Dialogs;
  TForm1& Form1;
  TFormMap& FormMap;

  // Shows GridImage at the zoom's pitch; at the default pitch its pixels are the image's pixels.
  TGridBox* GridView = nullptr;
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

  // Whole-map commands, each one step of the history: a flip or turn, a shift by one cell with
  // wrap-around, a resize (after a question when it crops).
  void TransformMap(TBlockTransform transform);
  void ShiftMap(int dx, int dy);
  void ResizeMap(int sizeIndex);
  // Generated or eroded cells written with the block's top-left at the cell, one step.
  void PlaceCells(const TCellBlock& block, TCell topLeft);
  // Off, left-right, top-bottom, both: stamps and fills are also made at the mirrored cells.
  void CycleMirror();
  void SetMirror(TMirror mirror);
  TMirror Mirror = TMirror::Off;

  // The rectangle of cells selected in the select mode, and the block floating on the pointer
  // after a paste, with its top-left cell.
  std::optional<TCellRect> Selection;
  std::optional<TCellBlock> Floating;
  TCell FloatingAt{0, 0};
  // Erases, copies, cuts the selection; Ctrl+V takes the clipboard's block onto the pointer.
  void DeleteSelection();
  void CopySelection();
  void CutSelection();
  void PasteBlock();
  // The clipboard holds an image, which Ctrl+V takes or refuses with the reason; read once per
  // change of the clipboard, not decoded.
  bool ClipboardHasImage() const;
  // X, Y, Z and Shift+Z on the floating block.
  void TurnFloating(TBlockTransform transform);
  // Esc: the floating block goes, or else the selection; false when there was neither.
  bool DropFloatingOrSelection();
  // The mode left the select mode: the selection goes.
  void LeaveSelectMode();

  // Pixels per cell the grid shows.
  int Pitch() const { return GridView->Pitch(); }
  // Zooms to a pitch keeping the map point at viewPoint (view pixels) in place.
  void ZoomAt(int pitch, QPoint viewPoint);
  // The keys' zoom: in, out, back to the default, about the centre of the view.
  void ZoomIn();
  void ZoomOut();
  void ZoomReset();
  // The cells the view shows, clipped to the map; empty without a grid.
  QRect VisibleCells() const;
  // Space held or let go: a left drag pans instead of painting.
  void SetPanKey(bool held);
  // The pencil's outline again with other modifiers, the pointer where it was.
  void RefreshOutline(Qt::KeyboardModifiers modifiers);
  // Shows or hides the relief shading in this view.
  void ShowRelief(const TReliefShading* relief);

protected:
  void closeEvent(QCloseEvent* event) override;
  bool event(QEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

private:
  // Once the frame is known, the client area shrinks so the window keeps its outer size; only
  // the first time, so a size the user gives the window later stays.
  void FitOuterSize();
  bool OuterSizeFitted = false;
  // The grid's pixel work, over GridView's image.
  TGridRaster Raster;
  TBrush BrushFor(Qt::KeyboardModifiers modifiers) const;
  bool CanUseHistory() const;
  // Unknown until asked after the clipboard changed.
  mutable std::optional<bool> ClipboardImage;
  // Runs an edit of the core on the grid's current pixels and repaints the cells it changed.
  template <typename TEdit>
  void Edit(TEdit edit);
  void RepaintCells(const TCellRect& cells);
  // Makes or reuses the grid's pixels for the current size; the picture is drawn by the caller.
  void PrepareGrid(bool atSavedPoint = true);
  // The grid's pixels made or reused for the current size, the overlays dropped.
  void AttachGridPixels(bool resizing = false);
  // The grid's pixels, kept across resizes.
  std::shared_ptr<TPixel[]> GridBuffer;
  int BufferSide = 0;
  QImage GridPicture(int side, bool resizing);
  void KeepSlopeInside();
  // Points the raster at the image's pixels, which a copy of the image may have moved.
  void GridPixels();
  void ShowReadouts(int x, int y);
  void PickAt(int x, int y);
  int PointerCell(int pixel) const;

  // The pencil's square under the pointer, drawn over the grid.
  std::unique_ptr<TFrameOverlay> Outline;
  QPoint LastPointer{-1, -1};
  void ShowOutline(Qt::KeyboardModifiers modifiers, int x, int y);

  // Panning: Space held, and the drag in progress with the pointer and scroll where it began.
  bool PanKey = false;
  bool Panning = false;
  QPoint PanStart;
  QPoint PanScroll;
  // True when the press starts a pan (the middle button, or the left with Space held).
  bool StartPan(const QMouseEvent& event);
  bool MovePan(const QMouseEvent& event);
  void EndPan();
  void ShowPanCursor();
  void ViewChanged();
  // Where the pointer last was over the grid, in view pixels; none once it has left. A scroll or
  // zoom under a still pointer brings another cell under it, and the preview and the outline go
  // there.
  std::optional<QPoint> PointerInView;
  void FollowPointer();

  // Selecting with the left button held: the cell it was pressed on.
  std::optional<TCell> SelectAnchor;
  bool SelectDragged = false;
  TCell PointerAt{0, 0};
  void SelectPress(TCell cell);
  void SelectMove(TCell cell);
  void MoveFloating(TCell cell);
  // The block floats on the pointer in place of any before it.
  void ShowFloating(TCellBlock block);
  // The block written held at the cell, as one step.
  void PlaceFloating(TCell cell);
  // The selection's outline, the floating block and the mirror's axes over the grid, as they
  // stand now.
  std::unique_ptr<TBlockOverlay> SelectionMark;
  std::unique_ptr<TBlockOverlay> FloatingMark;
  std::unique_ptr<TMirrorOverlay> MirrorAxes;
  void ShowMarks();
  // After a resize or its undo: the grid made anew at the map's size from the document.
  void GridResized();
  // Set by GridResized, taken by the RepaintCells that follows: the overview's views are new.
  bool ViewsRebuilt = false;
};
