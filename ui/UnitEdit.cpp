#include "UnitEdit.h"

#include "Guard.h"
#include "LevelWords.h"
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

TFormEdit::TFormEdit(TMapDocument& doc, TMapEditor& editor, TDrawingState& state, TDialogs& dialogs, TForm1& form1,
                     TFormMap& formMap, QWidget* parent)
  : QScrollArea(parent), Doc(doc), Editor(editor), State(state), Dialogs(dialogs), Form1(form1), FormMap(formMap)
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

  Editor.SetOverview(&FormMap);
  CreateShortcuts();

  // An error box swallows the release: the stroke ends before it shows.
  const auto endDrag = [this] { Editor.EndStroke(); };
  GridView->OnMouseDown = [this, endDrag](QMouseEvent* e) {
    RunGuarded(Dialogs, this, [&] {
      GridMouseDown(e->button(), e->modifiers(), FloorPosition(e->position().x()), FloorPosition(e->position().y()));
    }, endDrag);
  };
  GridView->OnMouseMove = [this, endDrag](QMouseEvent* e) {
    RunGuarded(Dialogs, this, [&] {
      GridMouseMove(e->buttons(), e->modifiers(), FloorPosition(e->position().x()), FloorPosition(e->position().y()));
    }, endDrag);
  };
  GridView->OnMouseUp = [this, endDrag](QMouseEvent*) { RunGuarded(Dialogs, this, [&] { GridMouseUp(); }, endDrag); };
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

void TFormEdit::PrepareGrid(bool atSavedPoint)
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
  // A new map starts a new history, in the state it was made or loaded.
  Editor.OpenMap(Raster, atSavedPoint);
  // The slope is measured from a cell of this map, also when it is smaller than the one before.
  const int lastCell = std::max(Doc.MapSize - 1, 0);
  LastCellX = std::min(LastCellX, lastCell);
  LastCellY = std::min(LastCellY, lastCell);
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

void TFormEdit::RedrawFromOverview(bool atSavedPoint)
{
  PrepareGrid(atSavedPoint);
  Raster.Redraw(Doc, State.CurrentColor);
}

bool TFormEdit::FormClose()
{
  // The prompt ends a stroke still held, so a save from it writes the stroke too.
  if (!Form1.AskToSave(this))
    return false;
  GridView->ReleaseImage();
  Raster.Detach();
  Editor.CloseMap();
  FormMap.ComboBox1->setEnabled(true);
  FormMap.ResetOverview();
  return true;
}

void TFormEdit::FormActivate()
{
  // A click on the inactive window is delivered before the activation it causes (X11 focus is
  // asynchronous); the drag that click started must go on.
  if (!QGuiApplication::mouseButtons().testFlag(Qt::LeftButton))
    Editor.EndStroke();
}

void TFormEdit::GridMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y)
{
  // Any press ends the stroke before; only the left button starts one.
  Editor.EndStroke();
  if (button == Qt::LeftButton && modifiers.testFlag(Qt::ShiftModifier))
    FillAt(modifiers, x, y);
  else if (button == Qt::LeftButton)
    PaintAt(modifiers, x, y);
  else if (button == Qt::RightButton)
    PickAt(x, y);
}

void TFormEdit::GridMouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, int x, int y)
{
  // A release that never came (a box took it) ends the stroke at the first move without the button.
  if (Drawing() && !buttons.testFlag(Qt::LeftButton))
    Editor.EndStroke();
  if (Drawing()) {
    const TCell cell{PointerCell(x), PointerCell(y)};
    Edit([&] { return Editor.ExtendStroke(cell, BrushFor(modifiers)); });
  }
  ShowReadouts(x, y);
}

void TFormEdit::GridMouseUp()
{
  Editor.EndStroke();
}

void TFormEdit::PaintAt(Qt::KeyboardModifiers modifiers, int x, int y)
{
  const TCell cell{PointerCell(x), PointerCell(y)};
  Edit([&] { return Editor.BeginStroke(cell, BrushFor(modifiers)); });
}

void TFormEdit::FillAt(Qt::KeyboardModifiers modifiers, int x, int y)
{
  const TCell cell{PointerCell(x), PointerCell(y)};
  Edit([&] { return Editor.Fill(cell, PencilPaint(State, modifiers.testFlag(Qt::ControlModifier))); });
}

TBrush TFormEdit::BrushFor(Qt::KeyboardModifiers modifiers) const
{
  // Ctrl erases in every mode.
  if (modifiers.testFlag(Qt::ControlModifier))
    return TBrush{PencilPaint(State, true), State.PointSize, TPencilMode::Pencil};
  return TBrush{PencilPaint(State, false), State.PointSize, State.Mode};
}

template <typename TEdit>
void TFormEdit::Edit(TEdit edit)
{
  GridPixels();
  RepaintCells(edit());
}

bool TFormEdit::CanUseHistory() const
{
  // Not in the middle of a stroke, and not behind a modal dialog.
  return !Drawing() && !QApplication::activeModalWidget();
}

void TFormEdit::Undo()
{
  if (CanUseHistory())
    Edit([&] { return Editor.Undo(); });
}

void TFormEdit::Redo()
{
  if (CanUseHistory())
    Edit([&] { return Editor.Redo(); });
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

void TFormEdit::RepaintCells(const TCellRect& cells)
{
  if (cells.Empty())
    return;
  const QRect rect(cells.Left, cells.Top, cells.Width(), cells.Height());
  GridView->update(rect.x() * CellPitch, rect.y() * CellPitch, rect.width() * CellPitch, rect.height() * CellPitch);
  FormMap.RepaintCells(rect);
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
  // White and black cells tell no level and leave the word as it was.
  if (const QString word = LevelWordOfColor(Doc.GetCellColor(cx, cy)); !word.isEmpty())
    FormMap.SetPanelText(0, word);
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
  // A box opening takes the release with it: the stroke ends before it shows.
  case QEvent::WindowBlocked: Editor.EndStroke(); break;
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
