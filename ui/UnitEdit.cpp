#include "UnitEdit.h"

#include "Guard.h"
#include "Pictures.h"
#include "Unit1.h"
#include "UnitMap.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QMouseEvent>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

constexpr QSize WindowSize{804, 589};
constexpr QPoint WindowPosition{428, 369};
constexpr QRgb GridLine = 0xFF000000;
// Pixels of a cell's inner square that the redraw after a load fills: 6 of the 7.
constexpr int RedrawSide = CellPitch - 2;

int PointerCell(int pixel)
{
  // Truncation toward zero, so the seven pixels left of or above the grid still give cell 0.
  return pixel / CellPitch;
}

int FloorPosition(qreal v)
{
  return int(std::clamp<qreal>(std::floor(v), INT_MIN, INT_MAX));
}

// One pixel row of the empty grid away from the grid lines: black at every pitch and at the end.
void FillCellRow(QRgb* line, int side, QRgb color)
{
  std::fill_n(line, side, color);
  for (int x = 0; x < side; x += CellPitch)
    line[x] = GridLine;
  line[side - 1] = GridLine;
}

} // namespace

TFormEdit::TFormEdit(TMapDocument& doc, TDrawingState& state, TDialogs& dialogs, TForm1& form1, TFormMap& formMap,
                     QWidget* parent)
  : QScrollArea(parent), Doc(doc), State(state), Dialogs(dialogs), Form1(form1), FormMap(formMap)
{
  setWindowFlag(Qt::Window);
  setWindowTitle(QStringLiteral("Редактор"));
  setWindowIcon(ProgramIcon());
  resize(WindowSize);
  move(WindowPosition);
  setWidgetResizable(false);
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
  GridView = new TImageBox;
  GridView->setMouseTracking(true);
  GridView->ReleaseImage();
  setWidget(GridView);

  const auto endDrag = [this] { Drawing = false; };
  GridView->OnMouseDown = [this, endDrag](QMouseEvent* e) {
    RunGuarded(Dialogs, [&] {
      GridMouseDown(e->button(), e->modifiers(), FloorPosition(e->position().x()), FloorPosition(e->position().y()));
    }, endDrag);
  };
  GridView->OnMouseMove = [this, endDrag](QMouseEvent* e) {
    RunGuarded(Dialogs, [&] {
      GridMouseMove(e->modifiers(), FloorPosition(e->position().x()), FloorPosition(e->position().y()));
    }, endDrag);
  };
  GridView->OnMouseUp = [this, endDrag](QMouseEvent*) { RunGuarded(Dialogs, [&] { GridMouseUp(); }, endDrag); };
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

void TFormEdit::BuildGrid()
{
  const int side = CellPitch * Doc.MapSize;
  QImage image;
  // The pixels of a grid of the same size are reused; anything else is released first.
  if (GridView->Image.width() == side)
    image = std::move(GridView->Image);
  GridView->ReleaseImage();
  if (side > 0) {
    if (image.isNull())
      image = QImage(side, side, QImage::Format_RGB32);
    const QRgb color = RgbOfColor(State.CurrentColor);
    std::vector<QRgb> cellRow(static_cast<std::size_t>(side));
    FillCellRow(cellRow.data(), side, color);
    const std::size_t rowBytes = std::size_t(side) * sizeof(QRgb);
    for (int y = 0; y < side; ++y) {
      auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
      if (y % CellPitch == 0 || y == side - 1)
        std::fill_n(line, side, GridLine);
      else
        std::memcpy(line, cellRow.data(), rowBytes);
    }
    // The closing lines stop one short of their ends, so the corner keeps the fill colour.
    reinterpret_cast<QRgb*>(image.scanLine(side - 1))[side - 1] = color;
  }
  GridView->SetImage(std::move(image));
  GridView->adjustSize();
  GridExists = true;
  FormMap.ComboBox1->setEnabled(false);
}

void TFormEdit::RedrawFromOverview()
{
  BuildGrid();
  const int side = CellPitch * Doc.MapSize;
  QImage& image = GridView->Image;
  for (int y = 0; y < Doc.MapSize; ++y) {
    const TColor* colors = Doc.ColorRaster.data() + std::size_t(y) * MaxMapSize;
    for (int dy = 1; dy <= RedrawSide; ++dy) {
      auto* line = reinterpret_cast<QRgb*>(image.scanLine(y * CellPitch + dy));
      for (int x = 0; x < Doc.MapSize; ++x)
        std::fill_n(line + x * CellPitch + 1, RedrawSide, RgbOfColor(colors[x]));
    }
  }
  GridView->update(0, 0, side, side);
}

bool TFormEdit::FormClose()
{
  if (!Form1.AskToSave())
    return false;
  GridView->ReleaseImage();
  GridExists = false;
  FormMap.ComboBox1->setEnabled(true);
  FormMap.ResetOverview();
  return true;
}

void TFormEdit::FormActivate()
{
  Drawing = false;
}

void TFormEdit::GridMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y)
{
  Drawing = button == Qt::LeftButton;
  if (button == Qt::LeftButton)
    PaintAt(modifiers, x, y);
  else if (button == Qt::RightButton)
    PickAt(x, y);
}

void TFormEdit::GridMouseMove(Qt::KeyboardModifiers modifiers, int x, int y)
{
  if (Drawing)
    PaintAt(modifiers, x, y);
  ShowReadouts(x, y);
}

void TFormEdit::GridMouseUp()
{
  Drawing = false;
}

void TFormEdit::PaintAt(Qt::KeyboardModifiers modifiers, int x, int y)
{
  const TPaint paint = PencilPaint(State, modifiers.testFlag(Qt::ControlModifier));
  ChangedCells = QRect();
  PencilStamp(Doc, *this, PointerCell(x), PointerCell(y), paint.Color, paint.Level, State.PointSize);
  RepaintChanged();
}

void TFormEdit::PaintCell(int column, int row, TColor color)
{
  const QRgb rgb = RgbOfColor(color);
  QImage& image = GridView->Image;
  uchar* bits = image.bits();
  const qsizetype stride = image.bytesPerLine();
  for (int dy = 1; dy < CellPitch; ++dy) {
    auto* line = reinterpret_cast<QRgb*>(bits + stride * (row * CellPitch + dy));
    std::fill_n(line + column * CellPitch + 1, CellPitch - 1, rgb);
  }
  FormMap.SetCellPixel(column, row, color);
  ChangedCells |= QRect(column, row, 1, 1);
}

void TFormEdit::RepaintChanged()
{
  if (ChangedCells.isEmpty())
    return;
  GridView->update(ChangedCells.x() * CellPitch, ChangedCells.y() * CellPitch, ChangedCells.width() * CellPitch,
                   ChangedCells.height() * CellPitch);
  FormMap.RepaintCells(ChangedCells);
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
  RunGuarded(Dialogs, [&] { closed = FormClose(); });
  if (closed)
    event->accept();
  else
    event->ignore();
}

bool TFormEdit::event(QEvent* event)
{
  if (event->type() == QEvent::WindowActivate)
    FormActivate();
  return QScrollArea::event(event);
}
