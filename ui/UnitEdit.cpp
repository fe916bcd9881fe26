#include "UnitEdit.h"

#include "Guard.h"
#include "Pictures.h"
#include "Unit1.h"
#include "UnitMap.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeySequence>
#include <QMouseEvent>
#include <QShortcut>

#include <algorithm>
#include <cmath>

namespace {

constexpr QSize WindowSize{804, 589};
constexpr QPoint WindowPosition{428, 369};

int PointerCell(int pixel)
{
  // Truncation toward zero, so the seven pixels left of or above the grid still give cell 0.
  return pixel / CellPitch;
}

int FloorPosition(qreal v)
{
  return int(std::clamp<qreal>(std::floor(v), INT_MIN, INT_MAX));
}

} // namespace

TFormEdit::TFormEdit(TMapDocument& doc, TDrawingState& state, TDialogs& dialogs, TForm1& form1, TFormMap& formMap,
                     QWidget* parent)
  : QScrollArea(parent), Doc(doc), State(state), Dialogs(dialogs), Form1(form1), FormMap(formMap),
    History([this](const TStroke& stroke, TStrokeSide side) { ApplyStroke(stroke, side); })
{
  setWindowFlag(Qt::Window);
  setWindowTitle(QStringLiteral("Редактор"));
  setWindowIcon(ProgramIcon());
  // The outer size and place, frame included: move() before the native window exists places the
  // frame, and the client area shrinks by the frame once a window manager has drawn one.
  resize(WindowSize);
  move(WindowPosition);
  // The grid starts at the client area's corner, with no line around it.
  setFrameShape(QFrame::NoFrame);
  setWidgetResizable(false);
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
  GridView = new TImageBox;
  GridView->setMouseTracking(true);
  GridView->ReleaseImage();
  setWidget(GridView);

  CreateShortcuts();
  History.OnChanged = [this] { Doc.Modified = !History.AtSaved(); };

  const auto endDrag = [this] { EndStroke(); };
  GridView->OnMouseDown = [this, endDrag](QMouseEvent* e) {
    RunGuarded(Dialogs, this, [&] {
      GridMouseDown(e->button(), e->modifiers(), FloorPosition(e->position().x()), FloorPosition(e->position().y()));
    }, endDrag);
  };
  GridView->OnMouseMove = [this, endDrag](QMouseEvent* e) {
    RunGuarded(Dialogs, this, [&] {
      GridMouseMove(e->modifiers(), FloorPosition(e->position().x()), FloorPosition(e->position().y()));
    }, endDrag);
  };
  GridView->OnMouseUp = [this, endDrag](QMouseEvent*) { RunGuarded(Dialogs, this, [&] { GridMouseUp(); }, endDrag); };
}

bool TFormEdit::HasGrid() const
{
  return GridExists;
}

const QImage& TFormEdit::GridImage() const
{
  return GridView->Image;
}

void TFormEdit::NewGrid()
{
  FormMap.ResetOverview();
  Doc.FillHeights(State.Level);
  BuildGrid();
}

void TFormEdit::PrepareGrid()
{
  const int side = CellPitch * Doc.MapSize;
  // The pixels of a grid of the same size are reused; anything else is released first.
  if (GridView->Image.width() != side || !Raster.HasPixels()) {
    GridView->ReleaseImage();
    if (side > 0)
      GridView->SetImage(QImage(side, side, QImage::Format_RGB32));
    QImage& image = GridView->Image;
    Raster.Attach(image.isNull() ? nullptr : reinterpret_cast<TPixel*>(image.bits()),
                  image.bytesPerLine() / qsizetype(sizeof(TPixel)), Doc.MapSize);
  } else {
    GridPixels();
    GridView->update();
  }
  GridExists = true;
  // A new map starts a new history, in the state it was made or loaded.
  History.Clear();
  FormMap.ComboBox1->setEnabled(false);
}

void TFormEdit::GridPixels()
{
  // Writes go through a cached pointer: a copy of the image taken meanwhile must keep its pixels.
  if (!GridView->Image.isNull())
    Raster.Relocate(reinterpret_cast<TPixel*>(GridView->Image.bits()));
}

void TFormEdit::BuildGrid()
{
  PrepareGrid();
  Raster.Build(State.CurrentColor);
}

void TFormEdit::RedrawFromOverview()
{
  PrepareGrid();
  Raster.Redraw(Doc, State.CurrentColor);
}

bool TFormEdit::FormClose()
{
  if (!Form1.AskToSave(this))
    return false;
  GridView->ReleaseImage();
  Raster.Detach();
  History.Clear();
  GridExists = false;
  FormMap.ComboBox1->setEnabled(true);
  FormMap.ResetOverview();
  return true;
}

void TFormEdit::FormActivate()
{
  // A click on the inactive window is delivered before the activation it causes (X11 focus is
  // asynchronous); the drag that click started must go on.
  if (!QGuiApplication::mouseButtons().testFlag(Qt::LeftButton))
    EndStroke();
}

void TFormEdit::GridMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y)
{
  EndStroke();
  Drawing = button == Qt::LeftButton;
  if (button == Qt::LeftButton)
    PaintAt(modifiers, x, y);
  else if (button == Qt::RightButton)
    PickAt(x, y);
}

void TFormEdit::GridMouseMove(Qt::KeyboardModifiers modifiers, int x, int y)
{
  if (Drawing)
    DragTo(modifiers, x, y);
  ShowReadouts(x, y);
}

void TFormEdit::GridMouseUp()
{
  EndStroke();
}

void TFormEdit::PaintAt(Qt::KeyboardModifiers modifiers, int x, int y)
{
  const TPaint paint = PencilPaint(State, modifiers.testFlag(Qt::ControlModifier));
  ChangedCells = {};
  GridPixels();
  LastStamped = TCell{PointerCell(x), PointerCell(y)};
  PencilStamp(Doc, *this, LastStamped.X, LastStamped.Y, paint.Color, paint.Level, State.PointSize);
  RepaintChanged();
}

void TFormEdit::DragTo(Qt::KeyboardModifiers modifiers, int x, int y)
{
  const TPaint paint = PencilPaint(State, modifiers.testFlag(Qt::ControlModifier));
  ChangedCells = {};
  GridPixels();
  const TCell cell{PointerCell(x), PointerCell(y)};
  PencilLine(Doc, *this, LastStamped, cell, paint.Color, paint.Level, State.PointSize);
  LastStamped = cell;
  RepaintChanged();
}

void TFormEdit::EndStroke()
{
  if (!Drawing)
    return;
  Drawing = false;
  TStroke stroke = Recorder.Finish(Doc);
  if (!stroke.Changes.empty())
    History.Push(std::move(stroke));
  Doc.Modified = !History.AtSaved();
}

void TFormEdit::PaintCell(int column, int row, TColor color)
{
  PaintRun(row, column, column, color);
}

void TFormEdit::PaintRun(int row, int firstColumn, int lastColumn, TColor color)
{
  if (lastColumn < firstColumn)
    return;
  if (Drawing)
    for (int column = firstColumn; column <= lastColumn; ++column)
      Recorder.Touch(Doc, Raster, column, row);
  const QRgb rgb = RgbOfColor(color);
  for (int column = firstColumn; column <= lastColumn; ++column)
    FormMap.SetCellPixel(column, row, rgb);
  ChangedCells.Add(firstColumn, row);
  ChangedCells.Add(lastColumn, row);
  Raster.PaintRun(row, firstColumn, lastColumn, color);
}

void TFormEdit::ApplyStroke(const TStroke& stroke, TStrokeSide side)
{
  ChangedCells = {};
  GridPixels();
  const bool before = side == TStrokeSide::Before;
  for (const TCellChange& c : stroke.Changes) {
    const TColor color = before ? c.OldColor : c.NewColor;
    Doc.SetHeight(c.X, c.Y, before ? c.OldLevel : c.NewLevel);
    Doc.SetCellColor(c.X, c.Y, color);
    Raster.RestoreCell(c.X, c.Y, color, before ? c.OldLook : TCellLook::Stamped);
    FormMap.SetCellPixel(c.X, c.Y, RgbOfColor(color));
    ChangedCells.Add(c.X, c.Y);
  }
  RepaintChanged();
}

bool TFormEdit::CanUseHistory() const
{
  // Not in the middle of a stroke, and not behind a modal dialog.
  return !Drawing && !QApplication::activeModalWidget();
}

void TFormEdit::Undo()
{
  if (CanUseHistory())
    History.Undo();
}

void TFormEdit::Redo()
{
  if (CanUseHistory())
    History.Redo();
}

void TFormEdit::MapSaved()
{
  History.MarkSaved();
}

void TFormEdit::CreateShortcuts()
{
  // Application-wide, so they work from the tool and overview windows too; a focused text field
  // takes Ctrl+Z for its own typing first.
  const auto add = [this](QKeySequence keys, void (TFormEdit::*handler)()) {
    auto* shortcut = new QShortcut(keys, this);
    shortcut->setContext(Qt::ApplicationShortcut);
    connect(shortcut, &QShortcut::activated, this, [this, handler] {
      RunGuarded(Dialogs, QApplication::activeWindow(), [&] { (this->*handler)(); });
    });
  };
  add(QKeySequence(Qt::CTRL | Qt::Key_Z), &TFormEdit::Undo);
  add(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), &TFormEdit::Redo);
  add(QKeySequence(Qt::CTRL | Qt::Key_Y), &TFormEdit::Redo);
}

void TFormEdit::RepaintChanged()
{
  if (ChangedCells.Empty())
    return;
  const QRect cells(QPoint(ChangedCells.Left, ChangedCells.Top), QPoint(ChangedCells.Right, ChangedCells.Bottom));
  GridView->update(cells.x() * CellPitch, cells.y() * CellPitch, cells.width() * CellPitch, cells.height() * CellPitch);
  FormMap.RepaintCells(cells);
}

void TFormEdit::ShowReadouts(int x, int y)
{
  const int cx = PointerCell(x);
  const int cy = PointerCell(y);
  if (!Doc.InMap(cx, cy))
    return;
  const int here = Doc.GetHeight(cx, cy);
  const int previous = Doc.GetHeight(LastCellX, LastCellY);
  FormMap.SetPanelText(1, QString::number(here));
  if (cx != LastCellX || cy != LastCellY) {
    FormMap.SetPanelText(3, QString::number(here - previous));
    LastCellX = cx;
    LastCellY = cy;
  }
  const TColor pixel = Doc.GetCellColor(cx, cy);
  if (pixel != ColorWhite && pixel != ColorBlack)
    FormMap.SetPanelText(0, BlueOf(pixel) != 0 ? QStringLiteral("Глубина") : QStringLiteral("Высота"));
}

void TFormEdit::PickAt(int x, int y)
{
  if (!Doc.InMap(PointerCell(x), PointerCell(y)))
    return;
  if (const auto pick = PickFromCell(Doc, x, y))
    Form1.ApplyPickToControls(*pick, false);
}

void TFormEdit::closeEvent(QCloseEvent* event)
{
  bool closed = false;
  RunGuarded(Dialogs, this, [&] { closed = FormClose(); });
  if (closed)
    event->accept();
  else
    event->ignore();
}

bool TFormEdit::event(QEvent* event)
{
  switch (event->type()) {
  case QEvent::WindowActivate: FormActivate(); break;
  case QEvent::Show:
  case QEvent::Move:
  case QEvent::Resize: FitOuterSize(); break;
  default: break;
  }
  return QScrollArea::event(event);
}

void TFormEdit::FitOuterSize()
{
  if (OuterSizeFitted)
    return;
  const QRect frame = frameGeometry();
  const QRect client = geometry();
  // Without a frame, or before the window manager has put one around the window, the client
  // area is the whole window.
  if (frame.size() == client.size())
    return;
  OuterSizeFitted = true;
  resize(WindowSize - (frame.size() - client.size()));
}
