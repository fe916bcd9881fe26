#include "StrokeRecord.h"

#include <gtest/gtest.h>

namespace {

constexpr TColor Before = RGBColor(0, 0, 200);
constexpr TColor After = RGBColor(0, 180, 0);

TEST(StrokeRecorder, KeepsTheFirstStateAndOnlyWhatChanged)
{
  TMapDocument doc;
  doc.MapSize = 64;
  TStrokeRecorder recorder;
  // (1, 1) painted twice: the state before the first paint is the one kept.
  recorder.Touch(1, 1, 10, Before, TCellLook::Stamped);
  doc.SetCellColor(1, 1, ColorWhite);
  recorder.Touch(1, 1, 0, ColorWhite, TCellLook::Stamped);
  doc.SetCellColor(1, 1, After);
  doc.SetHeight(1, 1, 20);
  // (2, 1): a new level alone; (3, 1) unchanged; (4, 1) unchanged but shown as built before.
  recorder.Touch(2, 1, 5, After, TCellLook::Stamped);
  doc.SetCellColor(2, 1, After);
  doc.SetHeight(2, 1, 6);
  recorder.Touch(3, 1, 0, ColorBlack, TCellLook::Stamped);
  recorder.Touch(63, 63, 0, ColorBlack, TCellLook::Built);

  const TStroke stroke = recorder.Finish(doc);
  ASSERT_EQ(stroke.Changes.size(), 3u);
  const TCellChange& first = stroke.Changes[0];
  EXPECT_EQ(first.X, 1);
  EXPECT_EQ(first.Y, 1);
  EXPECT_EQ(first.OldColor, Before);
  EXPECT_EQ(first.NewColor, After);
  EXPECT_EQ(first.OldLevel, 10);
  EXPECT_EQ(first.NewLevel, 20);
  EXPECT_EQ(stroke.Changes[1].OldLevel, 5);
  EXPECT_EQ(stroke.Changes[1].NewLevel, 6);
  EXPECT_EQ(stroke.Changes[2].X, 63);
  EXPECT_EQ(stroke.Changes[2].OldLook, TCellLook::Built);
  EXPECT_GE(stroke.Bytes(), 3 * sizeof(TCellChange));

  // The next stroke starts empty and sees (1, 1) afresh.
  recorder.Touch(1, 1, 20, After, TCellLook::Stamped);
  doc.SetHeight(1, 1, 30);
  const TStroke next = recorder.Finish(doc);
  ASSERT_EQ(next.Changes.size(), 1u);
  EXPECT_EQ(next.Changes[0].OldLevel, 20);
  EXPECT_TRUE(recorder.Finish(doc).Changes.empty());
}

// The budget of the history counts on a whole 256 map in a small, fixed size per cell.
TEST(StrokeRecorder, AWholeMapStrokeStaysSmall)
{
  TMapDocument doc;
  doc.MapSize = MaxMapSize;
  TStrokeRecorder recorder;
  for (int y = 0; y < MaxMapSize; ++y)
    for (int x = 0; x < MaxMapSize; ++x) {
      recorder.Touch(x, y, 0, ColorBlack, TCellLook::Built);
      doc.SetCellColor(x, y, After);
    }
  const TStroke stroke = recorder.Finish(doc);
  EXPECT_EQ(stroke.Changes.size(), std::size_t(TMapDocument::CellCount));
  EXPECT_LE(stroke.Bytes(), std::size_t(TMapDocument::CellCount) * 16 + 64);
}

} // namespace
