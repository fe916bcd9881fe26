#pragma once
// The editor window: the map at eight pixels per cell with a black grid, painted with the pencil,
// erased with Ctrl, picked with the right button; pointer moves update the overview's readouts.

#include "Dialogs.h"
#include "DrawingState.h"
#include "EditHistory.h"
#include "GridRaster.h"
#include "ImageBox.h"
#include "MapDocument.h"
#include "PencilLine.h"
#include "PencilStamp.h"
#include "StrokeRecord.h"

#include <QRect>
#include <QScrollArea>

#include <algorithm>
#include <climits>

class TForm1;
class TFormMap;

class TFormEdit : public QScrollArea, public TZoomedView {
public:
  TFormEdit(TMapDocument& doc, TDrawingState& state, TDialogs& dialogs, TForm1& form1, TFormMap& formMap,
            QWidget* parent = nullptr);

  TMapDocument& Doc;
  TDrawingState& State;
  TDialogs& Dialogs;
  TForm1& Form1;
  TFormMap& FormMap;

  // Shows GridImage; its pixels are the image's pixels.
  TImageBox* GridView = nullptr;
  bool Drawing = false;
  int LastCellX = 0;
  int LastCellY = 0;

  bool HasGrid() const;
  const QImage& GridImage() const;

  void NewGrid();
  void RedrawFromOverview();
  void BuildGrid();
  // The close step without the hiding: the prompt, then the grid released, the size list enabled
  // and the overview reset. False when the prompt's save was cancelled; then nothing changes.
  bool FormClose();
  void FormActivate();

  void GridMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y);
  void GridMouseMove(Qt::KeyboardModifiers modifiers, int x, int y);
  void GridMouseUp();
  // The press's stamp at a pointer position in grid pixels; it starts the stroke's line.
  void PaintAt(Qt::KeyboardModifiers modifiers, int x, int y);
  // A move with the button held: the stamps from the cell last stamped to the one under the pointer.
  void DragTo(Qt::KeyboardModifiers modifiers, int x, int y);
  // The release (or anything else that ends the drag): the stroke becomes one step of the history.
  void EndStroke();

  // Ctrl+Z and Ctrl+Shift+Z / Ctrl+Y: a stroke taken back or made again, except during a stroke
  // or under a modal dialog.
  void Undo();
  void Redo();
  // A save wrote the map as it is now: undoing back to here leaves it unmodified.
  void MapSaved();
  const TEditHistory& EditHistory() const { return History; }

  void PaintCell(int column, int row, TColor color) override;
  void PaintRun(int row, int firstColumn, int lastColumn, TColor color) override;

protected:
  void closeEvent(QCloseEvent* event) override;
  bool event(QEvent* event) override;

private:
  // Once the frame is known, the client area shrinks so the window keeps its outer size; only
  // the first time, so a size the user gives the window later stays.
  void FitOuterSize();
  bool OuterSizeFitted = false;
  // A New or Load made a grid, possibly of no cells; cleared by the close.
  bool GridExists = false;
  // Cells touched by the stamp under way, repainted together when it ends.
  struct TCellSpan {
    int Left = INT_MAX;
    int Top = INT_MAX;
    int Right = INT_MIN;
    int Bottom = INT_MIN;
    void Add(int x, int y)
    {
      Left = std::min(Left, x);
      Right = std::max(Right, x);
      Top = std::min(Top, y);
      Bottom = std::max(Bottom, y);
    }
    bool Empty() const { return Right < Left; }
  };
  TCellSpan ChangedCells;
  // The grid's pixel work, over GridView's image.
  TGridRaster Raster;
  TStrokeRecorder Recorder;
  TEditHistory History;
  TCell LastStamped{0, 0};
  void ApplyStroke(const TStroke& stroke, TStrokeSide side);
  bool CanUseHistory() const;
  void CreateShortcuts();
  void RepaintChanged();
  // Makes or reuses the grid's pixels for the current size; the picture is drawn by the caller.
  void PrepareGrid();
  // Points the raster at the image's pixels, which a copy of the image may have moved.
  void GridPixels();
  void ShowReadouts(int x, int y);
  void PickAt(int x, int y);
};
