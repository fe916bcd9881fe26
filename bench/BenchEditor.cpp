// The editor's picture work, each timed against a plain memory floor in the same run: the pencil
// stamp against filling the same 441 cells, a move that jumps across the map against filling the
// cells its line covers, the grid build of New, the redraw after Load and the undo and redo of a
// whole-map stroke and the fill of the whole map against a memset of the whole 2048 x 2048 image,
// the fill of a winding region against a memset of its cells' pixels, a view paint against a
// row-by-row copy of as many pixels as it paints; the pointer move (stamp, readouts, repaint of
// what changed) by its time alone.
// The views over the map: a full view painted at every zoom against a copy of as many pixels,
// a hovering move with the pencil's outline against the same move without it, and relief shading
// of the whole map and after a stamp.
// The whole-map commands and their undo against the memset; the paste preview's move against the
// pencil's pointer move; a four-fold mirrored stroke jump against the plain one.

#include "BenchClock.h"
#include "BlockImage.h"
#include "Relief.h"
#include "ViewGeometry.h"
#include "WindowSet.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr int BigPencil = 21;
constexpr QSize ViewSize{800, 600};
constexpr int KiBPerMiB = 1024;
// The cells of the view that the plain pointer move walks through.
constexpr int WalkColumns = ViewSize.width() / CellPitch - 4;
constexpr int WalkRows = ViewSize.height() / CellPitch - 6;
// Moves timed in a row in one mode, after one untimed move that leaves the other mode behind.
constexpr int BlockMoves = 8;

// The middle of the cell of step i of a walk cell by cell along rows that turn at the ends, as a
// drag goes, within the visible view so that every repaint reaches the screen's buffer.
QPoint WalkPoint(int i)
{
  const int row = (i / WalkColumns) % WalkRows;
  const int step = i % WalkColumns;
  return QPoint(CellPitch * (row % 2 ? WalkColumns - 1 - step : step) + CellPitch / 2, CellPitch * row + CellPitch / 2);
}

// No box ever opens in a benchmark.
class TSilentDialogs : public TDialogs {
public:
  void ShowError(QWidget*, const QString&) override {}
  void ShowInformation(QWidget*, const QString&) override {}
  bool Confirm(QWidget*, const QString&) override { return false; }
  bool Ask(QWidget*, const QString&) override { return false; }
  std::optional<QString> OpenFileName(QWidget*, const QString&, const QString&) override { return std::nullopt; }
  std::optional<QString> SaveFileName(QWidget*, const QString&, const QString&) override { return std::nullopt; }
  void ShellOpen(const QString&) override {}
};

// The program's windows with a 256 map of land open in the editor.
struct TEditorSet : TDialogsOf<TSilentDialogs>, TWindowSet {
  TEditorSet()
  {
    WriteSettingsFile("[Optins]\r\nmapSzIndex=2\r\n");
    Start(Dialogs);
    // As the program runs: every edit reaches the keeper of the recovery copy.
    KeepRecoveryCopies(Dialogs, PathOf(QStringLiteral("recovery")).toStdString());
    Form1->FirstActivation = false;
    Form1->ToolButtonldClick();
    Form1->PointSizeClick(BigPencil);
    Form1->N2Click();
    QCoreApplication::processEvents();
  }
};

std::unique_ptr<TEditorSet>& EditorSlot()
{
  static std::unique_ptr<TEditorSet> set;
  return set;
}

void DropEditor()
{
  EditorSlot().reset();
}

// Made at the first editor benchmark; its windows go while the application still exists, which a
// static's destruction after main would be too late for.
TEditorSet& Editor()
{
  std::unique_ptr<TEditorSet>& set = EditorSlot();
  if (!set) {
    set = std::make_unique<TEditorSet>();
    qAddPostRoutine(DropEditor);
  }
  return *set;
}

// A new 256 map of land as at the start, whatever the benchmarks before left: hovering readouts
// and strokes over the same map, whichever runs first.
void FreshLand(TEditorSet& e)
{
  if (e.Doc.MapSize != MaxMapSize)
    e.Editor.Resize(2, TPaint{ColorForLevel(stLd, 0), 0}, e.FormMap->FaceColor());
  e.FormEdit->Mirror = TMirror::Off;
  e.Form1->N2Click();
  QCoreApplication::processEvents();
}

// The floor of a stamp: the same cells of 7 x 7 pixels filled by a plain loop.
void FillCells(QImage& image, int firstColumn, int firstRow, int columns, int rows, QRgb color)
{
  uchar* bits = image.bits();
  const qsizetype stride = image.bytesPerLine();
  for (int row = firstRow; row < firstRow + rows; ++row)
    for (int column = firstColumn; column < firstColumn + columns; ++column)
      for (int dy = 1; dy < CellPitch; ++dy)
        std::fill_n(reinterpret_cast<QRgb*>(bits + stride * (row * CellPitch + dy)) + column * CellPitch + 1,
                    CellPitch - 1, color);
}

void EditorStamp(benchmark::State& state)
{
  TEditorSet& e = Editor();
  QImage floorImage(e.FormEdit->GridImage().size(), QImage::Format_RGB32);
  double ours = 0, floor = 0;
  int i = 0;
  for (auto _ : state) {
    // Stamps wander over the map so the writes land in memory, not in one cached square.
    const int x = BigPencil / 2 + (i * 37) % (MaxMapSize - BigPencil);
    const int y = BigPencil / 2 + (i * 53) % (MaxMapSize - BigPencil);
    const TColor color = ColorForLevel(stLd, i % 256);
    ++i;
    const auto t0 = TClock::now();
    FillCells(floorImage, x - BigPencil / 2, y - BigPencil / 2, BigPencil, BigPencil, QRgb(color));
    benchmark::DoNotOptimize(floorImage.constBits());
    const auto t1 = TClock::now();
    e.State.CurrentColor = color;
    e.FormEdit->PaintAt({}, x * CellPitch, y * CellPitch);
    benchmark::DoNotOptimize(e.FormEdit->GridImage().constBits());
    const auto t2 = TClock::now();
    e.FormEdit->GridMouseUp();
    floor += Seconds(t0, t1);
    ours += Seconds(t1, t2);
    state.SetIterationTime(Seconds(t1, t2));
  }
  state.counters["vs_floor"] = ours / floor;
}

void EditorPointerMove(benchmark::State& state)
{
  TEditorSet& e = Editor();
  FreshLand(e);
  e.FormEdit->show();
  e.FormEdit->horizontalScrollBar()->setValue(0);
  e.FormEdit->verticalScrollBar()->setValue(0);
  QCoreApplication::processEvents();
  e.FormEdit->GridMouseDown(Qt::LeftButton, {}, 100, 100);
  int i = 0;
  for (auto _ : state) {
    const QPoint at = WalkPoint(i++);
    const auto t0 = TClock::now();
    e.FormEdit->GridMouseMove(Qt::LeftButton, {}, at.x(), at.y());
    QCoreApplication::processEvents();
    const auto t1 = TClock::now();
    state.SetIterationTime(Seconds(t0, t1));
  }
  e.FormEdit->GridMouseUp();
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["peak_MiB"] = double(usage.ru_maxrss) / KiBPerMiB;
}

// A memset of the whole grid image, into memory already touched like the reused grid's.
double MemsetFloor(std::vector<QRgb>& buffer, int value)
{
  const auto t0 = TClock::now();
  std::memset(buffer.data(), value, buffer.size() * sizeof(QRgb));
  benchmark::DoNotOptimize(buffer.data());
  return Seconds(t0, TClock::now());
}

constexpr std::size_t WholeGridPixels = std::size_t(CellPitch * MaxMapSize) * std::size_t(CellPitch * MaxMapSize);

// Times `rebuild` against a memset of as many pixels as it writes, the whole 2048 x 2048 grid
// unless told; `reset`, untimed, runs after each.
template <typename TRebuild, typename TReset = void (*)()>
void MeasureAgainstMemset(benchmark::State& state, TEditorSet& e, TRebuild rebuild, TReset reset = [] {},
                          std::size_t pixels = WholeGridPixels)
{
  std::vector<QRgb> buffer(pixels);
  double ours = 0, floor = 0;
  int i = 0;
  for (auto _ : state) {
    floor += MemsetFloor(buffer, i++);
    const auto t1 = TClock::now();
    rebuild();
    benchmark::DoNotOptimize(e.FormEdit->GridImage().constBits());
    const auto t2 = TClock::now();
    ours += Seconds(t1, t2);
    state.SetIterationTime(Seconds(t1, t2));
    reset();
  }
  state.counters["vs_floor"] = ours / floor;
}

// Times `step` against the memset with `back` untimed after each or, with timeBack, `back` with
// `step` untimed; either way the editor ends where it began.
template <typename TStep, typename TBack>
void MeasureStepOrBack(benchmark::State& state, TEditorSet& e, TStep step, TBack back, bool timeBack)
{
  if (!timeBack) {
    MeasureAgainstMemset(state, e, step, back);
    return;
  }
  step();
  MeasureAgainstMemset(state, e, back, step);
  back();
}

void EditorNewGrid(benchmark::State& state)
{
  TEditorSet& e = Editor();
  MeasureAgainstMemset(state, e, [&] { e.FormEdit->BuildGrid(); });
}

void EditorRedraw(benchmark::State& state)
{
  TEditorSet& e = Editor();
  for (int y = 0; y < MaxMapSize; ++y)
    for (int x = 0; x < MaxMapSize; ++x)
      e.Doc.SetCellColor(x, y, ColorForLevel(TSurfaceType((x + y) % 4), (x * y) % 256));
  MeasureAgainstMemset(state, e, [&] { e.FormEdit->RedrawFromOverview(); });
}

// Land of levels 50..199 that change from cell to cell, so that every sculpt stamp changes cells;
// made again before each stroke, outside the time taken.
void RoughLand(TEditorSet& e, int seed)
{
  for (int y = 0; y < MaxMapSize; ++y)
    for (int x = 0; x < MaxMapSize; ++x) {
      const int level = 50 + (x * 37 + y * 91 + seed * 7) % 150;
      e.Doc.SetHeight(x, y, level);
      e.Doc.SetCellColor(x, y, ColorForLevel(stLd, level));
    }
  e.State.Level = seed % 50;
}

// A press in one corner and one move to the other: the stamps of the whole diagonal line, in the
// pencil's mode (a sculpt mode stamps every cell of the line in turn).
void StrokeJump(benchmark::State& state, TPencilMode mode)
{
  TEditorSet& e = Editor();
  e.State.Mode = mode;
  e.FormEdit->show();
  QCoreApplication::processEvents();
  constexpr int Near = CellPitch / 2;
  constexpr int Far = CellPitch * MaxMapSize - CellPitch / 2;
  constexpr int Half = BigPencil / 2;
  QImage floorImage(e.FormEdit->GridImage().size(), QImage::Format_RGB32);
  double ours = 0, floor = 0;
  int i = 0;
  for (auto _ : state) {
    // Each stroke in a new colour and the other way round, so that every cell changes.
    e.State.CurrentColor = ColorForLevel(stLd, i % 256);
    if (mode != TPencilMode::Pencil)
      RoughLand(e, i);
    const bool down = i % 2 == 0;
    ++i;
    const auto t0 = TClock::now();
    // The diagonal's stamps cover the cells within 2 * Half of it.
    for (int row = 0; row < MaxMapSize; ++row) {
      const int first = std::max(row - 2 * Half, 0);
      const int last = std::min(row + 2 * Half, MaxMapSize - 1);
      FillCells(floorImage, first, row, last - first + 1, 1, QRgb(e.State.CurrentColor));
    }
    benchmark::DoNotOptimize(floorImage.constBits());
    const auto t1 = TClock::now();
    e.FormEdit->GridMouseDown(Qt::LeftButton, {}, down ? Near : Far, down ? Near : Far);
    const auto t2 = TClock::now();
    e.FormEdit->GridMouseMove(Qt::LeftButton, {}, down ? Far : Near, down ? Far : Near);
    QCoreApplication::processEvents();
    const auto t3 = TClock::now();
    e.FormEdit->GridMouseUp();
    floor += Seconds(t0, t1);
    ours += Seconds(t2, t3);
    state.SetIterationTime(Seconds(t2, t3));
  }
  state.counters["vs_floor"] = ours / floor;
  e.State.Mode = TPencilMode::Pencil;
}

void EditorStrokeJump(benchmark::State& state)
{
  StrokeJump(state, TPencilMode::Pencil);
}

void EditorSculptJump(benchmark::State& state, TPencilMode mode)
{
  StrokeJump(state, mode);
}

// One stroke of water over the whole map: rows of the 21 x 21 pencil, each a single jump across.
void PaintWholeMap(TEditorSet& e, TColor color)
{
  constexpr int Near = CellPitch / 2;
  constexpr int Far = CellPitch * MaxMapSize - CellPitch / 2;
  e.State.CurrentColor = color;
  e.FormEdit->GridMouseDown(Qt::LeftButton, {}, Near, Near);
  for (int row = BigPencil / 2, side = 0; row < MaxMapSize + BigPencil; row += BigPencil, side ^= 1) {
    const int y = CellPitch * std::min(row, MaxMapSize - 1) + CellPitch / 2;
    e.FormEdit->GridMouseMove(Qt::LeftButton, {}, side ? Far : Near, y);
    e.FormEdit->GridMouseMove(Qt::LeftButton, {}, side ? Near : Far, y);
  }
  e.FormEdit->GridMouseUp();
}

enum class THistoryStep { Undo, Redo };

// Undo or redo of a whole-map stroke on top of a history filled to its budget with such strokes.
void EditorUndoWholeMap(benchmark::State& state, THistoryStep step)
{
  TEditorSet& e = Editor();
  e.FormEdit->show();
  const std::size_t wholeMap = TStroke{std::vector<TCellChange>(TMapDocument::CellCount), {}}.Bytes();
  const int strokes = int(TEditHistory::MaxBytes / wholeMap) + 2;
  for (int i = 0; i < strokes; ++i)
    PaintWholeMap(e, ColorForLevel(i % 2 ? stWt : stMn, i % 256));
  QCoreApplication::processEvents();
  const auto undo = [&] {
    e.FormEdit->Undo();
    QCoreApplication::processEvents();
  };
  const auto redo = [&] {
    e.FormEdit->Redo();
    QCoreApplication::processEvents();
  };
  MeasureStepOrBack(state, e, undo, redo, step == THistoryStep::Redo);
  state.counters["history_MiB"] = double(e.Editor.Steps().HeldBytes()) / double(1 << 20);
  state.counters["steps"] = e.Editor.Steps().UndoSteps();
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["peak_MiB"] = double(usage.ru_maxrss) / KiBPerMiB;
}

enum class TFillShape { WholeMap, Winding64 };

// A region of one-cell corridors winding back and forth in a 64 x 64 square, walls between them:
// the most runs and seeds a region of that size can give the fill.
bool WindingWall(int x, int y)
{
  constexpr int Side = 64;
  if (x >= Side || y >= Side)
    return true;
  if (y % 2 == 0)
    return false;
  return y % 4 == 1 ? x != Side - 1 : x != 0;
}

// Shift with the left button at the region's corner, its colour changing every time so that the
// whole region is filled again, against the memset floor; the repaint included.
void EditorFill(benchmark::State& state, TFillShape shape)
{
  TEditorSet& e = Editor();
  e.FormEdit->show();
  const TColor wall = ColorForLevel(stMn, 200);
  for (int y = 0; y < MaxMapSize; ++y)
    for (int x = 0; x < MaxMapSize; ++x) {
      const bool isWall = shape == TFillShape::Winding64 && WindingWall(x, y);
      e.Doc.SetCellColor(x, y, isWall ? wall : ColorForLevel(stWt, 0));
      e.Doc.SetHeight(x, y, isWall ? 200 : 0);
    }
  e.FormEdit->RedrawFromOverview();
  e.State.Level = 0;
  QCoreApplication::processEvents();
  // The floor writes the pixels of the region's cells, not of the whole map.
  std::size_t regionCells = 0;
  for (int y = 0; y < MaxMapSize; ++y)
    for (int x = 0; x < MaxMapSize; ++x)
      regionCells += shape == TFillShape::WholeMap || !WindingWall(x, y);
  int i = 0;
  MeasureAgainstMemset(
      state, e,
      [&] {
        e.State.CurrentColor = ColorForLevel(stWt, ++i % 2 ? 10 : 0);
        e.FormEdit->GridMouseDown(Qt::LeftButton, Qt::ShiftModifier, CellPitch / 2, CellPitch / 2);
        e.FormEdit->GridMouseUp();
        QCoreApplication::processEvents();
      },
      [] {}, regionCells * CellPitch * CellPitch);
}

// How the view is painted: the image drawn as the widget's paint handler draws it, or the whole
// widget paint that Qt runs around that handler.
enum class TViewPaint { Draw, Widget };

void EditorViewPaint(benchmark::State& state, TViewPaint how)
{
  TEditorSet& e = Editor();
  const QImage& grid = e.FormEdit->GridImage();
  // The screen's buffer of the offscreen platform holds RGB32 like the grid.
  QImage target(ViewSize, QImage::Format_RGB32);
  QImage floorTarget(ViewSize, QImage::Format_RGB32);
  const std::size_t rowBytes = std::size_t(ViewSize.width()) * sizeof(QRgb);
  double ours = 0, floor = 0;
  int i = 0;
  for (auto _ : state) {
    const QRect source(QPoint((i * 104) % (grid.width() - ViewSize.width()), (i * 72) % (grid.height() - ViewSize.height())),
                       ViewSize);
    ++i;
    const auto copyRows = [&] {
      for (int y = 0; y < ViewSize.height(); ++y)
        std::memcpy(floorTarget.scanLine(y), grid.constScanLine(source.y() + y) + source.x() * int(sizeof(QRgb)),
                    rowBytes);
      benchmark::DoNotOptimize(floorTarget.constBits());
    };
    const auto paint = [&] {
      if (how == TViewPaint::Widget) {
        e.FormEdit->GridView->render(&target, QPoint(), QRegion(source), QWidget::RenderFlags());
      } else {
        QPainter painter(&target);
        painter.drawImage(QPoint(0, 0), grid, source);
      }
      benchmark::DoNotOptimize(target.constBits());
    };
    // Whichever runs second finds the region in the cache: take turns.
    const bool floorFirst = i % 2 == 0;
    const auto t0 = TClock::now();
    floorFirst ? copyRows() : paint();
    const auto t1 = TClock::now();
    floorFirst ? paint() : copyRows();
    const auto t2 = TClock::now();
    const double paintTime = floorFirst ? Seconds(t1, t2) : Seconds(t0, t1);
    floor += floorFirst ? Seconds(t0, t1) : Seconds(t1, t2);
    ours += paintTime;
    state.SetIterationTime(paintTime);
  }
  state.counters["vs_floor"] = ours / floor;
}

// The editor's view as the user sees it, 804 x 589 less the scroll bars, at a zoom, scrolled over
// the map: the widget's paint of it against a row-by-row copy of as many pixels.
constexpr QSize FullView{788, 573};

void EditorZoomedPaint(benchmark::State& state, bool relief)
{
  TEditorSet& e = Editor();
  const int pitch = int(state.range(0));
  e.FormEdit->show();
  e.FormEdit->ZoomAt(pitch, {0, 0});
  e.FormEdit->ShowRelief(nullptr);
  if (relief) {
    e.FormMap->ShowRelief(true);
    e.FormEdit->ShowRelief(&e.FormMap->Relief());
  }
  const QImage& grid = e.FormEdit->GridImage();
  const QSize side = e.FormEdit->GridView->size();
  QImage target(FullView, QImage::Format_RGB32);
  QImage floorTarget(FullView, QImage::Format_RGB32);
  double ours = 0, floor = 0;
  int i = 0;
  for (auto _ : state) {
    // A scroll step at the zoom; at 2 and 4 the map is about the view's size and stays put.
    const int roomX = std::max(side.width() - FullView.width(), 1);
    const int roomY = std::max(side.height() - FullView.height(), 1);
    const QRect view(QPoint((i * 104) % roomX, (i * 72) % roomY), FullView);
    // The floor copies as many pixels as the paint is clipped to: at 2 the map is smaller than the view.
    const QRect clipped = view & e.FormEdit->GridView->rect();
    const QRect source(QPoint((i * 104) % std::max(grid.width() - clipped.width(), 1),
                              (i * 72) % std::max(grid.height() - clipped.height(), 1)),
                       clipped.size());
    const std::size_t rowBytes = std::size_t(clipped.width()) * sizeof(QRgb);
    ++i;
    const auto t0 = TClock::now();
    for (int y = 0; y < clipped.height(); ++y)
      std::memcpy(floorTarget.scanLine(y), grid.constScanLine(source.y() + y) + source.x() * int(sizeof(QRgb)), rowBytes);
    benchmark::DoNotOptimize(floorTarget.constBits());
    const auto t1 = TClock::now();
    e.FormEdit->GridView->render(&target, QPoint(), QRegion(clipped), QWidget::RenderFlags());
    benchmark::DoNotOptimize(target.constBits());
    const auto t2 = TClock::now();
    floor += Seconds(t0, t1);
    ours += Seconds(t1, t2);
    state.SetIterationTime(Seconds(t1, t2));
  }
  state.counters["vs_floor"] = ours / floor;
  e.FormEdit->ShowRelief(nullptr);
  e.FormMap->ShowRelief(false);
  e.FormEdit->ZoomAt(CellPitch, {0, 0});
}

// Moves along the walk from step on, the first untimed; the time of the others.
double TimedWalk(TEditorSet& e, int& step, Qt::MouseButtons buttons)
{
  const auto move = [&] {
    const QPoint at = WalkPoint(step++);
    e.FormEdit->GridMouseMove(buttons, {}, at.x(), at.y());
    QCoreApplication::processEvents();
  };
  move();
  const auto t0 = TClock::now();
  for (int k = 0; k < BlockMoves; ++k)
    move();
  return Seconds(t0, TClock::now());
}

// A drag cell by cell with the 21 pencil's outline shown, against the same moves with the outline
// held back (as while Space is held): the pointer move as it was before the outline. In blocks of
// moves that take turns: a block's first move, untimed, erases the other mode's last frame, and
// only an outline move after an outline move repaints the ring alone.
void EditorOutlineMove(benchmark::State& state)
{
  TEditorSet& e = Editor();
  FreshLand(e);
  e.FormEdit->show();
  e.FormEdit->horizontalScrollBar()->setValue(0);
  e.FormEdit->verticalScrollBar()->setValue(0);
  QCoreApplication::processEvents();
  e.FormEdit->GridMouseDown(Qt::LeftButton, {}, 100, 100);
  double ours = 0, floor = 0;
  int step = 0;
  const auto block = [&](bool outline) {
    e.FormEdit->SetPanKey(!outline);
    QCoreApplication::processEvents();
    return TimedWalk(e, step, Qt::LeftButton);
  };
  int round = 0;
  for (auto _ : state) {
    // Whichever runs second finds the stroke's cells in the cache: take turns.
    const bool outlineFirst = round++ % 2 == 0;
    const double first = block(outlineFirst);
    const double second = block(!outlineFirst);
    const double with = outlineFirst ? first : second;
    ours += with;
    floor += outlineFirst ? second : first;
    state.SetIterationTime(with / BlockMoves);
  }
  e.FormEdit->GridMouseUp();
  e.FormEdit->SetPanKey(false);
  state.counters["vs_floor"] = ours / floor;
}

// Relief shading of the whole 256 map, for both views, against a copy of the raster's colours.
void EditorReliefWholeMap(benchmark::State& state)
{
  TEditorSet& e = Editor();
  std::vector<TColor> copy(e.Doc.ColorRaster.size());
  double ours = 0, floor = 0;
  for (auto _ : state) {
    const auto t0 = TClock::now();
    std::memcpy(copy.data(), e.Doc.ColorRaster.data(), copy.size() * sizeof(TColor));
    benchmark::DoNotOptimize(copy.data());
    const auto t1 = TClock::now();
    e.FormMap->ShowRelief(true);
    e.FormEdit->ShowRelief(&e.FormMap->Relief());
    const auto t2 = TClock::now();
    e.FormEdit->ShowRelief(nullptr);
    e.FormMap->ShowRelief(false);
    floor += Seconds(t0, t1);
    ours += Seconds(t1, t2);
    state.SetIterationTime(Seconds(t1, t2));
  }
  state.counters["vs_floor"] = ours / floor;
}

// A 21 x 21 stamp with the relief shown, against the same stamp without it, in turns and each at a
// place of its own, so that neither finds the other's cells warm.
void EditorReliefStamp(benchmark::State& state)
{
  TEditorSet& e = Editor();
  double ours = 0, floor = 0;
  int place = 0;
  const auto stamp = [&](bool relief) {
    e.FormMap->ShowRelief(relief);
    e.FormEdit->ShowRelief(relief ? &e.FormMap->Relief() : nullptr);
    const int x = BigPencil / 2 + (place * 37) % (MaxMapSize - BigPencil);
    const int y = BigPencil / 2 + (place * 53) % (MaxMapSize - BigPencil);
    e.State.CurrentColor = ColorForLevel(stLd, place % 256);
    e.State.Level = place % 256;
    ++place;
    const auto t0 = TClock::now();
    e.FormEdit->PaintAt({}, x * CellPitch, y * CellPitch);
    const auto t1 = TClock::now();
    e.FormEdit->GridMouseUp();
    return Seconds(t0, t1);
  };
  int round = 0;
  for (auto _ : state) {
    const bool shadedFirst = round++ % 2 == 0;
    const double first = stamp(shadedFirst);
    const double second = stamp(!shadedFirst);
    const double shaded = shadedFirst ? first : second;
    floor += shadedFirst ? second : first;
    ours += shaded;
    state.SetIterationTime(shaded);
  }
  e.FormEdit->ShowRelief(nullptr);
  e.FormMap->ShowRelief(false);
  state.counters["vs_floor"] = ours / floor;
}

enum class TMapCommand { FlipX, Turn, Shift, Grow };
enum class TCommandSide { Do, Undo };

// A whole-map command on the 256 map with its history step, or its undo; the other, untimed,
// after each. The grow is a resize from 128 to 256.
void EditorMapCommand(benchmark::State& state, TMapCommand command, TCommandSide side)
{
  TEditorSet& e = Editor();
  e.FormEdit->show();
  RoughLand(e, 3);
  e.FormEdit->RedrawFromOverview();
  if (command == TMapCommand::Grow)
    e.Editor.Resize(1, TPaint{ColorForLevel(stLd, 9), 9}, e.FormMap->FaceColor());
  QCoreApplication::processEvents();
  const auto run = [&] {
    switch (command) {
    case TMapCommand::FlipX: e.FormEdit->TransformMap(TBlockTransform::FlipX); break;
    case TMapCommand::Turn: e.FormEdit->TransformMap(TBlockTransform::TurnClockwise); break;
    case TMapCommand::Shift: e.FormEdit->ShiftMap(1, 0); break;
    case TMapCommand::Grow: e.FormEdit->ResizeMap(2); break;
    }
    QCoreApplication::processEvents();
  };
  const auto undo = [&] {
    e.FormEdit->Undo();
    QCoreApplication::processEvents();
  };
  MeasureStepOrBack(state, e, run, undo, side == TCommandSide::Undo);
  if (command == TMapCommand::Grow)
    FreshLand(e);
  state.counters["step_MiB"] = double(TStroke{std::vector<TCellChange>(TMapDocument::CellCount), {}}.Bytes()) /
                               double(1 << 20);
}

// The 64 x 64 paste preview following the pointer, against the pencil's pointer move (a stroke
// held) along the same walk, in blocks of moves that take turns.
void EditorPasteMove(benchmark::State& state)
{
  constexpr int BlockSide = 64;
  TEditorSet& e = Editor();
  FreshLand(e);
  e.FormEdit->show();
  e.FormEdit->horizontalScrollBar()->setValue(0);
  e.FormEdit->verticalScrollBar()->setValue(0);
  QCoreApplication::processEvents();
  TCellBlock block(BlockSide, BlockSide);
  std::fill(block.Colors.begin(), block.Colors.end(), ColorForLevel(stWt, 40));
  QGuiApplication::clipboard()->setMimeData(new QMimeData);
  auto* data = new QMimeData;
  const std::string png = EncodeBlockPng(block);
  data->setData(QStringLiteral("image/png"), QByteArray(png.data(), qsizetype(png.size())));
  QGuiApplication::clipboard()->setMimeData(data);
  int pencilStep = 0, previewStep = 0;
  const auto pencil = [&] {
    const QPoint at = WalkPoint(pencilStep);
    e.FormEdit->GridMouseDown(Qt::LeftButton, {}, at.x(), at.y());
    const double seconds = TimedWalk(e, pencilStep, Qt::LeftButton);
    e.FormEdit->GridMouseUp();
    return seconds;
  };
  const auto preview = [&] {
    e.FormEdit->PasteBlock();
    if (!e.FormEdit->Floating)
      state.SkipWithError("the block did not float");
    const double seconds = TimedWalk(e, previewStep, {});
    // As Esc drops it: its mark goes too, which would otherwise be drawn over every later move.
    e.FormEdit->DropFloatingOrSelection();
    QCoreApplication::processEvents();
    return seconds;
  };
  double ours = 0, floor = 0;
  int round = 0;
  for (auto _ : state) {
    const bool previewFirst = round++ % 2 == 0;
    const double first = previewFirst ? preview() : pencil();
    const double second = previewFirst ? pencil() : preview();
    const double moved = previewFirst ? first : second;
    ours += moved;
    floor += previewFirst ? second : first;
    state.SetIterationTime(moved / BlockMoves);
  }
  state.counters["vs_floor"] = ours / floor;
}

// The stroke jump with the four-fold mirror against the same jump without it, in turns.
void EditorMirrorJump(benchmark::State& state)
{
  TEditorSet& e = Editor();
  FreshLand(e);
  e.FormEdit->show();
  QCoreApplication::processEvents();
  // Across the map and off its diagonals, which are their own images: the four-fold jump paints
  // four lines.
  const auto centre = [](int cell) { return CellPitch * cell + CellPitch / 2; };
  const QPoint from(centre(0), centre(MaxMapSize / 12));
  const QPoint to(centre(MaxMapSize - 1), centre(MaxMapSize / 3));
  const auto jump = [&](int i, TMirror mirror) {
    e.FormEdit->Mirror = mirror;
    e.State.CurrentColor = ColorForLevel(stLd, i % 256);
    const bool down = i % 2 == 0;
    const QPoint start = down ? from : to;
    const QPoint end = down ? to : from;
    e.FormEdit->GridMouseDown(Qt::LeftButton, {}, start.x(), start.y());
    const auto t0 = TClock::now();
    e.FormEdit->GridMouseMove(Qt::LeftButton, {}, end.x(), end.y());
    QCoreApplication::processEvents();
    const auto t1 = TClock::now();
    e.FormEdit->GridMouseUp();
    return Seconds(t0, t1);
  };
  double ours = 0, floor = 0;
  int i = 0;
  for (auto _ : state) {
    floor += jump(i++, TMirror::Off);
    const double mirrored = jump(i++, TMirror::Both);
    ours += mirrored;
    state.SetIterationTime(mirrored);
  }
  e.FormEdit->Mirror = TMirror::Off;
  state.counters["vs_floor"] = ours / floor;
}

BENCHMARK(EditorStamp)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(EditorPointerMove)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(EditorStrokeJump)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(EditorSculptJump, smooth, TPencilMode::Smooth)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(EditorSculptJump, raise, TPencilMode::Raise)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(EditorSculptJump, lower, TPencilMode::Lower)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(EditorSculptJump, level, TPencilMode::Level)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(EditorUndoWholeMap, undo, THistoryStep::Undo)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(EditorUndoWholeMap, redo, THistoryStep::Redo)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(EditorFill, 256, TFillShape::WholeMap)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(EditorFill, winding64, TFillShape::Winding64)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(EditorNewGrid)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(EditorRedraw)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(EditorViewPaint, draw, TViewPaint::Draw)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(EditorViewPaint, widget, TViewPaint::Widget)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(EditorZoomedPaint, plain, false)->Arg(2)->Arg(4)->Arg(8)->Arg(16)->Arg(32)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(EditorZoomedPaint, relief, true)->Arg(2)->Arg(8)->Arg(32)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(EditorOutlineMove)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(EditorReliefWholeMap)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(EditorReliefStamp)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(EditorMapCommand, flipx, TMapCommand::FlipX, TCommandSide::Do)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(EditorMapCommand, flipx_undo, TMapCommand::FlipX, TCommandSide::Undo)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(EditorMapCommand, turn, TMapCommand::Turn, TCommandSide::Do)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(EditorMapCommand, shift, TMapCommand::Shift, TCommandSide::Do)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(EditorMapCommand, grow, TMapCommand::Grow, TCommandSide::Do)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(EditorMapCommand, grow_undo, TMapCommand::Grow, TCommandSide::Undo)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(EditorPasteMove)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(EditorMirrorJump)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
