#include "GridRaster.h"
#include "StrokeRecord.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr TColor Before = RGBColor(0, 0, 200);
constexpr TColor After = RGBColor(0, 180, 0);

// A 64 map whose grid is built, with the cells of row 1 already stamped.
struct TMap {
  TMap() : Pixels(std::size_t(CellPitch * 64) * std::size_t(CellPitch * 64))
  {
    Doc.MapSize = 64;
    Raster.Attach(Pixels.data(), CellPitch * 64, 64);
    Raster.Build(ColorBlack);
    for (int x = 0; x < 64; ++x)
      Raster.PaintCell(x, 1, ColorBlack);
  }
  // What a stamp does to one cell, the recorder first.
  void Paint(TStrokeRecorder& recorder, int x, int y, TColor color, int level)
  {
    recorder.Touch(Doc, Raster.RowLooks(y), y, x, x);
    Raster.PaintCell(x, y, color);
    Doc.SetCellColor(x, y, color);
    Doc.SetHeight(x, y, level);
  }
  TMapDocument Doc;
  std::vector<TPixel> Pixels;
  TGridRaster Raster;
};

TEST(StrokeRecorder, KeepsTheFirstStateAndOnlyWhatChanged)
{
  TMap map;
  map.Doc.SetCellColor(1, 1, Before);
  map.Doc.SetHeight(1, 1, 10);
  map.Doc.SetHeight(2, 1, 5);
  TStrokeRecorder recorder;
  // (1, 1) painted twice: the state before the first paint is the one kept.
  map.Paint(recorder, 1, 1, ColorWhite, 0);
  map.Paint(recorder, 1, 1, After, 20);
  // (2, 1): a new level alone; (3, 1) unchanged; (5, 5) unchanged but shown as built before.
  map.Paint(recorder, 2, 1, ColorBlack, 6);
  map.Paint(recorder, 3, 1, ColorBlack, 0);
  map.Paint(recorder, 5, 5, ColorBlack, 0);

  const TStroke stroke = recorder.Finish(map.Doc);
  ASSERT_EQ(stroke.Changes.size(), 3u);
  const TCellChange& first = stroke.Changes[0];
  EXPECT_EQ(first.X, 1);
  EXPECT_EQ(first.Y, 1);
  EXPECT_EQ(first.OldColor, Before);
  EXPECT_EQ(first.NewColor, After);
  EXPECT_EQ(first.OldLevel, 10);
  EXPECT_EQ(first.NewLevel, 20);
  EXPECT_EQ(first.OldLook, TCellLook::Stamped);
  EXPECT_EQ(stroke.Changes[1].OldLevel, 5);
  EXPECT_EQ(stroke.Changes[1].NewLevel, 6);
  EXPECT_EQ(stroke.Changes[2].X, 5);
  EXPECT_EQ(stroke.Changes[2].OldLook, TCellLook::Built);
  EXPECT_GE(stroke.Bytes(), 3 * sizeof(TCellChange));

  // The next stroke starts empty and sees (1, 1) afresh.
  map.Paint(recorder, 1, 1, After, 30);
  const TStroke next = recorder.Finish(map.Doc);
  ASSERT_EQ(next.Changes.size(), 1u);
  EXPECT_EQ(next.Changes[0].OldLevel, 20);
  EXPECT_TRUE(recorder.Finish(map.Doc).Changes.empty());
}

// The history's budget counts on a whole 256 map in a small, fixed size per cell.
TEST(StrokeRecorder, AWholeMapStrokeStaysSmall)
{
  TMapDocument doc;
  doc.MapSize = MaxMapSize;
  TStrokeRecorder recorder;
  for (int y = 0; y < MaxMapSize; ++y) {
    recorder.Touch(doc, nullptr, y, 0, MaxMapSize - 1);
    for (int x = 0; x < MaxMapSize; ++x)
      doc.SetCellColor(x, y, After);
  }
  const TStroke stroke = recorder.Finish(doc);
  EXPECT_EQ(stroke.Changes.size(), std::size_t(TMapDocument::CellCount));
  EXPECT_LE(stroke.Bytes(), std::size_t(TMapDocument::CellCount) * 16 + 64);
}

} // namespace
