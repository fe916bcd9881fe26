/*
 * Checks the pure drawing-state rules: the colour for a type and level, the type from the three
 * colour flags, the slider sense per type, picking a type and level from a cell's pixel or a
 * legend row, and applying a pick. The cell picks run on a map made at size index 0 by the
 * fixture; the other tests need no map.
 */
#include "DrawingState.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>

namespace {

TEST(ColorRule, IntensityFallsWithLevel)
{
  struct Case { int level, intensity; };
  // Intensity drops from 240 at level 0 to 113 at 255, about half a step per level, so 1 still
  // rounds to 240 while 2 gives 239.
  const Case cases[] = {{0, 240}, {1, 240}, {2, 239}, {100, 190}, {127, 177},
                        {128, 176}, {200, 140}, {254, 113}, {255, 113}};
  // The same intensity lights only blue for water, green for land and red for mountains; empty is
  // black at every level.
  for (const Case c : cases) {
    const auto i = std::uint8_t(c.intensity);
    EXPECT_EQ(ColorForLevel(stWt, c.level), RGBColor(0, 0, i)) << c.level;
    EXPECT_EQ(ColorForLevel(stLd, c.level), RGBColor(0, i, 0)) << c.level;
    EXPECT_EQ(ColorForLevel(stMn, c.level), RGBColor(i, 0, 0)) << c.level;
    EXPECT_EQ(ColorForLevel(stNt, c.level), ColorBlack) << c.level;
  }
}

TEST(ColorRule, LevelsOutsideTheRangeStayOnItsBounds)
{
  // Levels below 0 and above 255 are held to the colours of 0 and 255, even at the int limits.
  EXPECT_EQ(ColorForLevel(stMn, -5), RGBColor(240, 0, 0));
  EXPECT_EQ(ColorForLevel(stMn, INT_MIN), RGBColor(240, 0, 0));
  EXPECT_EQ(ColorForLevel(stLd, 300), RGBColor(0, 113, 0));
  EXPECT_EQ(ColorForLevel(stLd, INT_MAX), RGBColor(0, 113, 0));
}

TEST(DrawingState, FlagsGiveType)
{
  struct Case { bool r, g, b; TSurfaceType type; };
  // Blue set gives water both with and without the other two flags; all three clear gives empty.
  const Case cases[] = {{true, true, true, stWt}, {true, true, false, stLd}, {true, false, false, stMn},
                        {false, false, false, stNt}, {false, false, true, stWt}};
  for (const Case c : cases)
    EXPECT_EQ(SurfaceTypeFromFlags(c.r, c.g, c.b), c.type);
}

TEST(DrawingState, SliderSenseFollowsTypeAndEmptyKeepsIt)
{
  TDrawingState s;
  // Land's slider runs inverted, so level 200 sits at 255 - 200 = 55, while water's position
  // equals the level.
  s.Level = 200;
  SelectSurfaceType(s, stLd);
  EXPECT_EQ(SliderPositionForLevel(s, s.Level), 55);
  EXPECT_EQ(LevelForSliderPosition(s, 55), 200);
  EXPECT_EQ(s.CurrentColor, RGBColor(0, 140, 0));
  SelectSurfaceType(s, stWt);
  EXPECT_EQ(SliderPositionForLevel(s, s.Level), 200);
  SelectSurfaceType(s, stMn);
  // Empty keeps the sense of the type before it (inverted mountains here), paints black and leaves
  // the level as it was.
  SelectSurfaceType(s, stNt);
  EXPECT_TRUE(s.SliderInverted);
  EXPECT_EQ(s.CurrentColor, ColorBlack);
  EXPECT_EQ(s.Level, 200);
}

class PickFromCellTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    doc->SetMapSizeIndex(0);
    doc->ResetColorRaster(ColorWhite, RGBColor(240, 240, 240));
  }
  void Put(int x, int y, TColor c, int level)
  {
    doc->SetCellColor(x, y, c);
    doc->SetHeight(x, y, level);
  }
  std::unique_ptr<TMapDocument> doc = std::make_unique<TMapDocument>();
};

TEST_F(PickFromCellTest, TypeFromColourLevelFromHeights)
{
  struct Case { TColor color; int level; TSurfaceType type; };
  // Black is empty; any lit red channel makes a mountain, even with green or in near-black
  // (1,1,1); green without red is land; blue alone is water.
  const Case cases[] = {
    {ColorBlack, 37, stNt},
    {RGBColor(200, 100, 0), 10, stMn},
    {RGBColor(0, 100, 50), 20, stLd},
    {RGBColor(0, 0, 1), 255, stWt},
    {RGBColor(1, 1, 1), 0, stMn},
  };
  for (const Case c : cases) {
    Put(5, 6, c.color, c.level);
    // Any pixel of the cell's 8 x 8 block picks it.
    EXPECT_EQ(PickFromCell(*doc, 5 * CellPitch + 7, 6 * CellPitch), (TPick{c.type, c.level}));
  }
}

TEST_F(PickFromCellTest, WhiteAndOutsideChangeNothing)
{
  Put(1, 1, ColorWhite, 99);
  EXPECT_FALSE(PickFromCell(*doc, 1 * CellPitch, 1 * CellPitch));
  // The grid's closing line (pixel 64 * 8) and anything beyond or before it hold no cell.
  for (int p : {64 * CellPitch, -1, -CellPitch, INT_MIN, INT_MAX})
    EXPECT_FALSE(PickFromCell(*doc, p, 0)) << p;
  // The press truncates toward zero: the seven pixels left of the grid still name cell 0.
  Put(0, 0, RGBColor(0, 0, 9), 40);
  // -7 truncates to 0, naming cell 0, while -8 truncates to -1, which lies off the grid.
  EXPECT_EQ(PickFromCell(*doc, -7, -7), (TPick{stWt, 40}));
  EXPECT_FALSE(PickFromCell(*doc, -8, 0));
}

TEST(DrawingState, ApplyPickSelectsTypeAndLevel)
{
  TDrawingState s;
  ApplyPick(s, TPick{stNt, 37});
  EXPECT_EQ(s.SurfaceType, stNt);
  EXPECT_EQ(s.Level, 37);
  EXPECT_EQ(s.CurrentColor, ColorBlack);
  // A pick's level is clamped to 255 before it is stored, and the colour follows the clamped
  // level.
  ApplyPick(s, TPick{stLd, 300});
  EXPECT_EQ(s.Level, 255);
  EXPECT_EQ(s.CurrentColor, RGBColor(0, 113, 0));
}

TEST(Legend, RowsGiveTypeAndLevel)
{
  struct Case { int y; TSurfaceType type; int level; };
  // Mountains fill rows 0 to 71 and land rows 72 to 84, each falling in level down the rows; water
  // starts at row 85 and rises toward 255.
  const Case cases[] = {
    {0, stMn, 255}, {1, stMn, 252}, {36, stMn, 128}, {71, stMn, 4},
    {72, stLd, 255}, {73, stLd, 233}, {78, stLd, 127}, {84, stLd, 0},
    {85, stWt, 2}, {86, stWt, 5}, {130, stWt, 126}, {176, stWt, 252},
    // Rows beyond the picture clamp instead of overflowing.
    {-10, stMn, 255}, {INT_MIN, stMn, 255}, {INT_MAX, stWt, 255},
  };
  for (const Case c : cases)
    EXPECT_EQ(PickFromLegend(c.y), (TPick{c.type, c.level})) << c.y;
}

} // namespace
