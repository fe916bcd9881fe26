#include "UnitEdit.h"

#include "Guard.h"
#include "Pictures.h"
#include "Unit1.h"
#include "UnitMap.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QMouseEvent>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

std::size_t RowBytes(int side)
{
  return std::size_t(side) * sizeof(QRgb);
}

// One pixel row of the empty grid away from the grid lines: black at every pitch and at the end.
void FillCellRow(QRgb* line, int side, QRgb color)
{
  std::fill_n(line, side, color);
  for (int x = 0; x < side; x += CellPitch)
    line[x] = GridLine;
  line[side - 1] = GridLine;
}

// A pixel row through the 6 x 6 squares of one row of cells: line, six of the colour, background.
void FillRedrawRow(QRgb* out, const TColor* colors, int cells, QRgb background)
{
  int x = 0;
#if defined(__SSE2__)
  // Four cells per step: this loop runs for every cell of a loaded map, between the row copies.
  const __m128i lowByte = _mm_set1_epi32(0xFF);
  const __m128i middleByte = _mm_set1_epi32(0xFF00);
  // The line colour is also the opaque alpha of every pixel.
  const __m128i lines = _mm_set1_epi32(int(GridLine));
  const __m128i backgrounds = _mm_set1_epi32(int(background));
  for (; x + 4 <= cells; x += 4, out += 4 * CellPitch) {
    const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(colors + x));
    // 0x00BBGGRR to 0xFFRRGGBB.
    const __m128i rgb = _mm_or_si128(
      _mm_or_si128(_mm_slli_epi32(_mm_and_si128(c, lowByte), 16), _mm_and_si128(c, middleByte)),
      _mm_or_si128(_mm_and_si128(_mm_srli_epi32(c, 16), lowByte), lines));
    const __m128i lineLow = _mm_unpacklo_epi32(lines, rgb);            // L c0 L c1
    const __m128i lineHigh = _mm_unpackhi_epi32(lines, rgb);           // L c2 L c3
    const __m128i backLow = _mm_unpacklo_epi32(rgb, backgrounds);      // c0 B c1 B
    const __m128i backHigh = _mm_unpackhi_epi32(rgb, backgrounds);     // c2 B c3 B
    auto* v = reinterpret_cast<__m128i*>(out);
    _mm_storeu_si128(v + 0, _mm_shuffle_epi32(lineLow, _MM_SHUFFLE(1, 1, 1, 0)));
    _mm_storeu_si128(v + 1, _mm_shuffle_epi32(backLow, _MM_SHUFFLE(1, 0, 0, 0)));
    _mm_storeu_si128(v + 2, _mm_shuffle_epi32(lineLow, _MM_SHUFFLE(3, 3, 3, 2)));
    _mm_storeu_si128(v + 3, _mm_shuffle_epi32(backLow, _MM_SHUFFLE(3, 2, 2, 2)));
    _mm_storeu_si128(v + 4, _mm_shuffle_epi32(lineHigh, _MM_SHUFFLE(1, 1, 1, 0)));
    _mm_storeu_si128(v + 5, _mm_shuffle_epi32(backHigh, _MM_SHUFFLE(1, 0, 0, 0)));
    _mm_storeu_si128(v + 6, _mm_shuffle_epi32(lineHigh, _MM_SHUFFLE(3, 3, 3, 2)));
    _mm_storeu_si128(v + 7, _mm_shuffle_epi32(backHigh, _MM_SHUFFLE(3, 2, 2, 2)));
  }
#endif
  for (; x < cells; ++x, out += CellPitch) {
    const QRgb c = RgbOfColor(colors[x]);
    out[0] = GridLine;
    std::fill_n(out + 1, RedrawSide, c);
    out[CellPitch - 1] = background;
  }
}

} // namespace

TFormEdit::TFormEdit(TMapDocument& doc, TDrawingState& state, TDialogs& dialogs, TForm1& form1, TFormMap& formMap,
                     QWidget* parent)
  : QScrollArea(parent), Doc(doc), State(state), Dialogs(dialogs), Form1(form1), FormMap(formMap)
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

  const auto endDrag = [this] { Drawing = false; };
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

QImage& TFormEdit::PrepareGrid()
{
  const int side = CellPitch * Doc.MapSize;
  QImage image;
  // The pixels of a grid of the same size are reused; anything else is released first.
  const bool reuse = GridView->Image.width() == side;
  if (reuse)
    image = std::move(GridView->Image);
  GridView->ReleaseImage();
  LineRowsDrawn = reuse && LineRowsDrawn;
  if (side > 0 && image.isNull())
    image = QImage(side, side, QImage::Format_RGB32);
  GridView->SetImage(std::move(image));
  GridBits = GridView->Image.isNull() ? nullptr : GridView->Image.bits();
  GridStride = GridView->Image.bytesPerLine();
  GridExists = true;
  FormMap.ComboBox1->setEnabled(false);
  return GridView->Image;
}

void TFormEdit::DrawLineRows(QImage& image)
{
  const int side = image.width();
  // The pencil never reaches rows 8i, so a reused grid of the same size still has them.
  if (!LineRowsDrawn) {
    for (int y = 0; y < side; y += CellPitch)
      std::fill_n(reinterpret_cast<QRgb*>(image.scanLine(y)), side, GridLine);
    LineRowsDrawn = true;
  }
}

void TFormEdit::BuildGrid()
{
  QImage& image = PrepareGrid();
  const int side = image.width();
  if (side == 0)
    return;
  DrawLineRows(image);
  const QRgb color = RgbOfColor(State.CurrentColor);
  // The seven rows between two grid lines are alike and lie back to back: one copy per block.
  constexpr int BlockRows = CellPitch - 1;
  std::vector<QRgb> block(static_cast<std::size_t>(side) * BlockRows);
  for (int dy = 0; dy < BlockRows; ++dy)
    FillCellRow(block.data() + std::size_t(side) * std::size_t(dy), side, color);
  uchar* bits = image.bits();
  const qsizetype stride = image.bytesPerLine();
  for (int y = 0; y < side; y += CellPitch) {
    if (stride == qsizetype(RowBytes(side))) {
      std::memcpy(bits + stride * (y + 1), block.data(), RowBytes(side) * BlockRows);
      continue;
    }
    for (int dy = 1; dy < CellPitch; ++dy)
      std::memcpy(bits + stride * (y + dy), block.data(), RowBytes(side));
  }
  // The closing lines stop one short of their ends, so the corner keeps the fill colour.
  auto* last = reinterpret_cast<QRgb*>(bits + stride * (side - 1));
  std::fill_n(last, side - 1, GridLine);
  last[side - 1] = color;
}

void TFormEdit::RedrawFromOverview()
{
  // The empty grid and the 6 x 6 squares composed in one pass: each pixel is written once.
  QImage& image = PrepareGrid();
  const int side = image.width();
  if (side == 0)
    return;
  DrawLineRows(image);
  const QRgb background = RgbOfColor(State.CurrentColor);
  std::vector<QRgb> stripRow(static_cast<std::size_t>(side));
  FillCellRow(stripRow.data(), side, background);
  uchar* bits = image.bits();
  const qsizetype stride = image.bytesPerLine();
  for (int y = 0; y < Doc.MapSize; ++y) {
    // The first row through the squares is made in place; the other five copy it from the cache.
    uchar* first = bits + stride * (y * CellPitch + 1);
    auto* firstRow = reinterpret_cast<QRgb*>(first);
    FillRedrawRow(firstRow, Doc.ColorRaster.data() + std::size_t(y) * MaxMapSize, Doc.MapSize, background);
    firstRow[side - 1] = GridLine;
    for (int dy = 1; dy < RedrawSide; ++dy)
      std::memcpy(first + stride * dy, first, RowBytes(side));
    std::memcpy(first + stride * RedrawSide, stripRow.data(), RowBytes(side));
  }
  auto* last = reinterpret_cast<QRgb*>(bits + stride * (side - 1));
  std::fill_n(last, side - 1, GridLine);
  last[side - 1] = background;
}

bool TFormEdit::FormClose()
{
  if (!Form1.AskToSave(this))
    return false;
  GridView->ReleaseImage();
  GridBits = nullptr;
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
  ChangedCells = {};
  PencilStamp(Doc, *this, PointerCell(x), PointerCell(y), paint.Color, paint.Level, State.PointSize);
  RepaintChanged();
}

void TFormEdit::PaintCell(int column, int row, TColor color)
{
  const QRgb rgb = RgbOfColor(color);
  FormMap.SetCellPixel(column, row, rgb);
  ChangedCells.Add(column, row);
  if (!GridBits)
    return;
  uchar* first = GridBits + GridStride * (row * CellPitch + 1) + qsizetype(column * CellPitch + 1) * qsizetype(sizeof(QRgb));
#if defined(__SSE2__)
  // Seven pixels as two overlapping stores of four.
  const __m128i v = _mm_set1_epi32(int(rgb));
  constexpr int Overlap = 3 * int(sizeof(QRgb));
  for (int dy = 0; dy < CellPitch - 1; ++dy, first += GridStride) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(first), v);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(first + Overlap), v);
  }
#else
  for (int dy = 0; dy < CellPitch - 1; ++dy, first += GridStride)
    std::fill_n(reinterpret_cast<QRgb*>(first), CellPitch - 1, rgb);
#endif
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
