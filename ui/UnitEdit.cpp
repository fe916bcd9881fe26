#include "UnitEdit.h"

#include "Guard.h"
#include "LandCells.h"
#include "LevelWords.h"
#include "Pictures.h"
#include "PencilStamp.h"
#include "Unit1.h"
#include "UnitMap.h"
#include "ViewGeometry.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

constexpr QSize WindowSize{804, 589};
constexpr QPoint WindowPosition{428, 369};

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
  setWindowTitle(tr("Редактор"));
  setWindowIcon(ProgramIcon());
  // The outer size and place, frame included: move() before the native window exists places the
  // frame, and the client area shrinks by the frame once a window manager has drawn one.
  resize(WindowSize);
  move(WindowPosition);
  // The grid starts at the client area's corner, with no line around it.
  setFrameShape(QFrame::NoFrame);
  setWidgetResizable(false);
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
  GridView = new TGridBox(Doc);
  GridView->setMouseTracking(true);
  GridView->ReleaseImage();
  setWidget(GridView);
  Outline = std::make_unique<TFrameOverlay>(*GridView);
  MirrorAxes = std::make_unique<TMirrorOverlay>(*GridView);
  SelectionMark = std::make_unique<TBlockOverlay>(*GridView);
  FloatingMark = std::make_unique<TBlockOverlay>(*GridView);
  connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { ViewChanged(); });
  connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { ViewChanged(); });
  // Before the commands' own rules are read again on the change, which connect later.
  connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, [this] { ClipboardImage.reset(); });

  Editor.SetOverview(&FormMap);
  Editor.SetSizeIndex = [this](int index) { FormMap.ChooseSizeForResize(index); };
  Editor.OnResized = [this] { GridResized(); };
  Editor.ErosionStamps = ::ErosionStamps;

  // An error box swallows the release: the stroke ends before it shows.
  const auto endDrag = [this] { Editor.EndStroke(); };
  GridView->OnMouseDown = [this, endDrag](QMouseEvent* e) {
    RunGuarded(Dialogs, this, [&] {
      if (!StartPan(*e))
        GridMouseDown(e->button(), e->modifiers(), FloorPosition(e->position().x()), FloorPosition(e->position().y()));
    }, endDrag);
  };
  GridView->OnMouseMove = [this, endDrag](QMouseEvent* e) {
    RunGuarded(Dialogs, this, [&] {
      const QPoint at(FloorPosition(e->position().x()), FloorPosition(e->position().y()));
      PointerInView = GridView->mapTo(viewport(), at);
      if (!MovePan(*e))
        GridMouseMove(e->buttons(), e->modifiers(), at.x(), at.y());
    }, endDrag);
  };
  GridView->OnMouseUp = [this, endDrag](QMouseEvent*) {
    RunGuarded(Dialogs, this, [&] {
      EndPan();
      GridMouseUp();
    }, endDrag);
  };
  GridView->OnLeave = [this] {
    PointerInView.reset();
    Outline->Hide();
  };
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
  AttachGridPixels();
  // A new map starts a new history, in the state it was made or loaded.
  Editor.OpenMap(Raster, atSavedPoint);
  FormMap.ComboBox1->setEnabled(false);
}

void TFormEdit::KeepSlopeInside()
{
  // The slope is measured from a cell of this map, also when it is smaller than the one before.
  const int lastCell = std::max(Doc.MapSize - 1, 0);
  LastCellX = std::min(LastCellX, lastCell);
  LastCellY = std::min(LastCellY, lastCell);
}

void TFormEdit::AttachGridPixels(bool resizing)
{
  // Nothing selected or floating survives the map it was made on.
  Selection.reset();
  Floating.reset();
  SelectAnchor.reset();
  ShowMarks();
  KeepSlopeInside();
  const int side = CellPitch * Doc.MapSize;
  // The pixels of a grid of the same size are reused; anything else is released first.
  Outline->Hide();
  if (GridView->Image.width() != side || !Raster.HasPixels()) {
    GridView->ReleaseImage();
    if (side > 0)
      GridView->SetImage(GridPicture(side, resizing));
    GridView->SetPitch(GridView->Pitch());
    QImage& image = GridView->Image;
    Raster.Attach(image.isNull() ? nullptr : reinterpret_cast<TPixel*>(image.bits()),
                  image.bytesPerLine() / qsizetype(sizeof(TPixel)), Doc.MapSize);
  } else {
    GridPixels();
    GridView->update();
  }
}

void TFormEdit::GridResized()
{
  AttachGridPixels(true);
  Raster.Redraw(Doc, State.CurrentColor);
  FormMap.ShowRaster();
  ViewsRebuilt = true;
}

namespace {

// Lets go of a grid buffer once the last image over it goes.
void ReleaseGridBuffer(void* owner)
{
  delete static_cast<std::shared_ptr<TPixel[]>*>(owner);
}

} // namespace

QImage TFormEdit::GridPicture(int side, bool resizing)
{
  // A resize draws into the buffer it has when the new side fits and no copy of an image still
  // shows it: no new 16 MiB image and no page faults of its first touch. A new map gets a buffer
  // of its own size, the old one released first.
  const bool reuse = GridBuffer && GridBuffer.use_count() == 1 && side <= BufferSide && (resizing || side == BufferSide);
  if (!reuse) {
    GridBuffer.reset();
    GridBuffer = std::shared_ptr<TPixel[]>(new TPixel[std::size_t(side) * std::size_t(side)]);
    BufferSide = side;
  }
  return QImage(reinterpret_cast<uchar*>(GridBuffer.get()), side, side, qsizetype(BufferSide) * qsizetype(sizeof(TPixel)),
                QImage::Format_RGB32, ReleaseGridBuffer, new std::shared_ptr<TPixel[]>(GridBuffer));
}

void TFormEdit::GridPixels()
{
  // Writes go through a cached pointer: a copy of the image taken meanwhile must keep its pixels.
  if (!GridView->Image.isNull())
    Raster.Relocate(reinterpret_cast<TPixel*>(GridView->Image.bits()),
                    GridView->Image.bytesPerLine() / qsizetype(sizeof(TPixel)));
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
  Outline->Hide();
  GridView->ReleaseImage();
  GridBuffer.reset();
  BufferSide = 0;
  Raster.Detach();
  Selection.reset();
  Floating.reset();
  SelectAnchor.reset();
  ShowMarks();
  Editor.CloseMap();
  // The map is given up here whole: its heights too, or the 3D view would still show them.
  // The overview's reset then tells every view.
  Doc.ClearHeights();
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
  const TCell cell{PointerCell(x), PointerCell(y)};
  if (button == Qt::LeftButton && Floating)
    PlaceFloating(cell);
  else if (button == Qt::LeftButton && State.Mode == TPencilMode::Select)
    SelectPress(cell);
  else if (button == Qt::LeftButton && modifiers.testFlag(Qt::ShiftModifier))
    FillAt(modifiers, x, y);
  else if (button == Qt::LeftButton)
    PaintAt(modifiers, x, y);
  else if (button == Qt::RightButton)
    PickAt(x, y);
}

void TFormEdit::GridMouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, int x, int y)
{
  // A release that never came (a box took it) ends the stroke or the selecting drag at the first
  // move without the button.
  if (!buttons.testFlag(Qt::LeftButton)) {
    Editor.EndStroke();
    SelectAnchor.reset();
  }
  const TCell cell{PointerCell(x), PointerCell(y)};
  if (Drawing())
    Edit([&] { return Editor.ExtendStroke(cell, BrushFor(modifiers)); });
  else if (SelectAnchor)
    SelectMove(cell);
  if (Floating)
    MoveFloating(cell);
  PointerAt = cell;
  ShowReadouts(x, y);
  ShowOutline(modifiers, x, y);
}

void TFormEdit::GridMouseUp()
{
  Editor.EndStroke();
  SelectAnchor.reset();
}

void TFormEdit::PaintAt(Qt::KeyboardModifiers modifiers, int x, int y)
{
  const TCell cell{PointerCell(x), PointerCell(y)};
  Edit([&] { return Editor.BeginStroke(cell, BrushFor(modifiers)); });
}

void TFormEdit::FillAt(Qt::KeyboardModifiers modifiers, int x, int y)
{
  const TCell cell{PointerCell(x), PointerCell(y)};
  Edit([&] { return Editor.Fill(cell, PencilPaint(State, modifiers.testFlag(Qt::ControlModifier)), Mirror); });
}

TBrush TFormEdit::BrushFor(Qt::KeyboardModifiers modifiers) const
{
  // Ctrl erases in every mode.
  if (modifiers.testFlag(Qt::ControlModifier))
    return TBrush{PencilPaint(State, true), State.PointSize, TPencilMode::Pencil, Mirror};
  return TBrush{PencilPaint(State, false), State.PointSize, State.Mode, Mirror};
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

void TFormEdit::RepaintCells(const TCellRect& cells)
{
  // After a resize the overview, its relief and the 3D view were made anew from the whole map:
  // shading the step's cells again would do that work twice.
  const bool rebuilt = std::exchange(ViewsRebuilt, false);
  if (cells.Empty())
    return;
  // With relief shading the neighbours' shades change too; the overview says which cells it shaded.
  const TPixelRect r = PixelsOfCells(rebuilt ? cells : FormMap.RepaintCells(cells), Pitch());
  GridView->update(r.Left, r.Top, r.Width, r.Height);
}

int TFormEdit::PointerCell(int pixel) const
{
  return CellOfPixel(pixel, Pitch());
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
  if (const auto pick = PickAtCell(Doc, PointerCell(x), PointerCell(y)))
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
  // Space let go in another program never reaches us.
  case QEvent::WindowDeactivate: SetPanKey(false); break;
  case QEvent::Show:
  case QEvent::Move:
  case QEvent::Resize:
    FitOuterSize();
    ViewChanged();
    break;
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

void TFormEdit::ZoomAt(int pitch, QPoint viewPoint)
{
  const int old = Pitch();
  if (!HasGrid() || pitch == old)
    return;
  const int h = ScrollKeepingPoint(horizontalScrollBar()->value(), viewPoint.x(), old, pitch);
  const int v = ScrollKeepingPoint(verticalScrollBar()->value(), viewPoint.y(), old, pitch);
  Outline->Hide();
  GridView->SetPitch(pitch);
  horizontalScrollBar()->setValue(h);
  verticalScrollBar()->setValue(v);
  ViewChanged();
}

void TFormEdit::ZoomIn()
{
  ZoomAt(ZoomedIn(Pitch()), viewport()->rect().center());
}

void TFormEdit::ZoomOut()
{
  ZoomAt(ZoomedOut(Pitch()), viewport()->rect().center());
}

void TFormEdit::ZoomReset()
{
  ZoomAt(CellPitch, viewport()->rect().center());
}

void TFormEdit::wheelEvent(QWheelEvent* event)
{
  if (!event->modifiers().testFlag(Qt::ControlModifier)) {
    QScrollArea::wheelEvent(event);
    return;
  }
  event->accept();
  const int delta = event->angleDelta().y();
  const QPoint at = viewport()->mapFrom(this, event->position().toPoint());
  RunGuarded(Dialogs, this, [&] {
    if (delta > 0)
      ZoomAt(ZoomedIn(Pitch()), at);
    else if (delta < 0)
      ZoomAt(ZoomedOut(Pitch()), at);
  });
}

QRect TFormEdit::VisibleCells() const
{
  const int cells = GridView->Cells();
  if (!HasGrid() || cells <= 0)
    return {};
  const int p = Pitch();
  const int left = horizontalScrollBar()->value() / p;
  const int top = verticalScrollBar()->value() / p;
  const int right = std::min((horizontalScrollBar()->value() + viewport()->width() - 1) / p, cells - 1);
  const int bottom = std::min((verticalScrollBar()->value() + viewport()->height() - 1) / p, cells - 1);
  return QRect(QPoint(left, top), QPoint(right, bottom));
}

void TFormEdit::ViewChanged()
{
  FormMap.EditorViewChanged();
  FollowPointer();
}

void TFormEdit::FollowPointer()
{
  if (!PointerInView || !HasGrid() || Panning)
    return;
  const QPoint at = GridView->mapFrom(viewport(), *PointerInView);
  const TCell cell{PointerCell(at.x()), PointerCell(at.y())};
  if (Floating)
    MoveFloating(cell);
  PointerAt = cell;
  ShowOutline(QGuiApplication::keyboardModifiers(), at.x(), at.y());
}

void TFormEdit::ShowOutline(Qt::KeyboardModifiers modifiers, int x, int y)
{
  LastPointer = {x, y};
  // Selecting and placing a block show their own marks, not the pencil's.
  if (PanKey || Panning || !HasGrid() || !GridView->rect().contains(x, y) || State.Mode == TPencilMode::Select ||
      Floating) {
    Outline->Hide();
    return;
  }
  const int cx = PointerCell(x);
  const int cy = PointerCell(y);
  const bool fill = modifiers.testFlag(Qt::ShiftModifier);
  const TStampRange r = StampRange(cx, cy, fill ? 1 : State.PointSize, Doc.MapSize);
  if (r.Empty()) {
    Outline->Hide();
    return;
  }
  const int p = Pitch();
  const QRect pixels(QPoint(r.FirstColumn * p, r.FirstRow * p), QPoint((r.LastColumn + 1) * p - 1, (r.LastRow + 1) * p - 1));
  const TFrameStyle style = fill ? TFrameStyle::Fill
                                 : (modifiers.testFlag(Qt::ControlModifier) ? TFrameStyle::Eraser : TFrameStyle::Pencil);
  Outline->Show(pixels, style);
}

void TFormEdit::RefreshOutline(Qt::KeyboardModifiers modifiers)
{
  if (Outline->Shown())
    ShowOutline(modifiers, LastPointer.x(), LastPointer.y());
}

void TFormEdit::SetPanKey(bool held)
{
  PanKey = held;
  if (held)
    Outline->Hide();
  else if (!Panning && GridView->underMouse())
    ShowOutline(QGuiApplication::keyboardModifiers(), LastPointer.x(), LastPointer.y());
  ShowPanCursor();
}

bool TFormEdit::StartPan(const QMouseEvent& event)
{
  const bool middle = event.button() == Qt::MiddleButton;
  if (!middle && !(event.button() == Qt::LeftButton && PanKey))
    return false;
  // A middle press still ends a drag's painting; Space held never paints.
  Editor.EndStroke();
  Panning = true;
  PanStart = event.globalPosition().toPoint();
  PanScroll = {horizontalScrollBar()->value(), verticalScrollBar()->value()};
  Outline->Hide();
  ShowPanCursor();
  return true;
}

bool TFormEdit::MovePan(const QMouseEvent& event)
{
  if (!Panning)
    return false;
  const QPoint moved = event.globalPosition().toPoint() - PanStart;
  horizontalScrollBar()->setValue(PanScroll.x() - moved.x());
  verticalScrollBar()->setValue(PanScroll.y() - moved.y());
  return true;
}

void TFormEdit::EndPan()
{
  Panning = false;
  ShowPanCursor();
}

void TFormEdit::ShowPanCursor()
{
  if (Panning)
    GridView->setCursor(Qt::ClosedHandCursor);
  else if (PanKey)
    GridView->setCursor(Qt::OpenHandCursor);
  else
    GridView->unsetCursor();
}

void TFormEdit::ShowRelief(const TReliefShading* relief)
{
  GridView->ShowRelief(relief);
}
