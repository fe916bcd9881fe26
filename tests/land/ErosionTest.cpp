// Erosion on fields whose answer is known: a cone keeps its material and is cut by channels, walls
// take and give nothing, a selection changes nothing outside it, a cancelled run changes nothing,
// the erode mode's stroke is one step; all through the map's one write path.

#include "DrawingState.h"
#include "Elevation.h"
#include "Erosion.h"
#include "FakeViews.h"
#include "LandCells.h"
#include "MapEditor.h"
#include "SurfaceType.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numeric>

namespace {

constexpr int ConeSize = 96;
constexpr float ConeTop = 480;
constexpr float ConeSlope = 9;
constexpr float ConeFoot = 2;

float ConeAt(int x, int y, int size)
{
  const float c = float(size - 1) / 2;
  const float d = std::sqrt((float(x) - c) * (float(x) - c) + (float(y) - c) * (float(y) - c));
  return std::max(ConeTop - ConeSlope * d, ConeFoot);
}

THeightField Cone(int size)
{
  THeightField field(size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x)
      field.Elevation[field.Index(x, y)] = ConeAt(x, y, size);
  return field;
}

double Sum(const THeightField& field)
{
  double sum = 0;
  for (std::size_t i = 0; i < field.Elevation.size(); ++i)
    if (!field.Wall[i])
      sum += field.Elevation[i];
  return sum;
}

// Cells at about `radius` from the top, as (after - before) so the cone's own steps do not count.
std::pair<float, float> ChangeRangeOnCircle(const THeightField& after, float radius)
{
  float lowest = INFINITY;
  float highest = -INFINITY;
  const float c = float(after.Width - 1) / 2;
  for (int y = 0; y < after.Height; ++y)
    for (int x = 0; x < after.Width; ++x) {
      const float d = std::hypot(float(x) - c, float(y) - c);
      if (std::fabs(d - radius) > 0.5f)
        continue;
      const float change = after.At(x, y) - ConeAt(x, y, after.Width);
      lowest = std::min(lowest, change);
      highest = std::max(highest, change);
    }
  return {lowest, highest};
}

TEST(Erosion, ConeKeepsItsMaterialAndIsCutByChannels)
{
  const THeightField before = Cone(ConeSize);
  for (const int thermal : {0, 20}) {
    SCOPED_TRACE(thermal);
    THeightField field = before;
    TErosion erosion;
    erosion.Droplets = 20000;
    erosion.ThermalPasses = thermal;
    ASSERT_TRUE(Erode(field, erosion));
    EXPECT_NEAR(Sum(field), Sum(before), 1e-5 * Sum(before));
    const auto [lowest, highest] = ChangeRangeOnCircle(field, 20);
    // Channels: around the slope some cells lost several levels while others did not.
    EXPECT_LT(lowest, -3.0f);
    EXPECT_GT(highest - lowest, 3.0f);
  }
}

TEST(Erosion, ThermalBringsSlopesToTheTalus)
{
  THeightField field(32, 1);
  field.Elevation[16] = 400;
  const double sum = Sum(field);
  ASSERT_TRUE(ErodeThermal(field, 500));
  EXPECT_NEAR(Sum(field), sum, 1e-3);
  for (int x = 0; x + 1 < field.Width; ++x)
    EXPECT_LE(std::fabs(field.At(x + 1, 0) - field.At(x, 0)), 10.5f) << x;
}

TEST(Erosion, WallsTakeAndGiveNothing)
{
  THeightField field = Cone(ConeSize);
  // A wall ring across the slope and a block of wall at the foot.
  const float c = float(ConeSize - 1) / 2;
  for (int y = 0; y < ConeSize; ++y)
    for (int x = 0; x < ConeSize; ++x) {
      const float d = std::hypot(float(x) - c, float(y) - c);
      if (std::fabs(d - 25) < 1.0f || (x < 10 && y < 10))
        field.Wall[field.Index(x, y)] = 1;
    }
  const THeightField before = field;
  TErosion erosion;
  erosion.Droplets = 30000;
  erosion.ThermalPasses = 10;
  ASSERT_TRUE(Erode(field, erosion));
  for (std::size_t i = 0; i < field.Elevation.size(); ++i)
    if (field.Wall[i]) {
      ASSERT_EQ(field.Elevation[i], before.Elevation[i]) << i;
    }
  EXPECT_NEAR(Sum(field), Sum(before), 1e-5 * Sum(before));
}

TEST(Erosion, SameSeedSameFieldOtherSeedOther)
{
  TErosion erosion;
  erosion.Droplets = 5000;
  erosion.ThermalPasses = 3;
  THeightField a = Cone(64);
  THeightField b = Cone(64);
  ASSERT_TRUE(Erode(a, erosion));
  ASSERT_TRUE(Erode(b, erosion));
  EXPECT_EQ(a, b);
  erosion.Seed = 2;
  THeightField c = Cone(64);
  ASSERT_TRUE(Erode(c, erosion));
  EXPECT_NE(a, c);
}

// A cone of land and mountains on a map with an empty corner and an erased one, open in the core.
struct TConeMap {
  static constexpr int Size = 128;
  TConeMap()
  {
    Doc->SetMapSizeIndex(1);
    Doc->ResetColorRaster(ColorWhite, ColorWhite);
    for (int y = 0; y < Size; ++y)
      for (int x = 0; x < Size; ++x) {
        const TPick pick = PickFromElevation(int(std::lround(ConeAt(x, y, Size))));
        const bool empty = x < 8 && y < 8;
        const bool erased = x >= Size - 8 && y < 8;
        Doc->SetCellColor(x, y, empty ? ColorBlack : erased ? ColorWhite : ColorForLevel(pick.SurfaceType, pick.Level));
        Doc->SetHeight(x, y, empty || erased ? 0 : pick.Level);
      }
    Grid.Build();
    Editor.SetOverview(&Overview);
    Editor.OpenMap(Grid);
    Editor.ErosionStamps = [](TCellWriter& writer, std::span<const TCell> centres, int pointSize) {
      ErosionStamps(writer, centres, pointSize);
    };
  }
  TCellBlock Map() const { return MapBlock(*Doc); }
  long long ElevationSum() const
  {
    long long sum = 0;
    for (int y = 0; y < Size; ++y)
      for (int x = 0; x < Size; ++x)
        sum += ElevationOf(SurfaceTypeOfColor(Doc->GetCellColor(x, y)), Doc->GetHeight(x, y));
    return sum;
  }
  std::unique_ptr<TMapDocument> Doc = std::make_unique<TMapDocument>();
  TFakeGrid Grid{*Doc};
  TFakeOverview Overview{*Doc};
  TMapEditor Editor{*Doc};
};

int ChangedCells(const TCellBlock& a, const TCellBlock& b, TCellRect inside, int* outside)
{
  int changed = 0;
  *outside = 0;
  for (int y = 0; y < a.Height; ++y)
    for (int x = 0; x < a.Width; ++x) {
      const std::size_t i = a.Index(x, y);
      if (a.Colors[i] == b.Colors[i] && a.Levels[i] == b.Levels[i])
        continue;
      ++changed;
      if (x < inside.Left || x > inside.Right || y < inside.Top || y > inside.Bottom)
        ++*outside;
    }
  return changed;
}

TEST(ErosionOnTheMap, WholeMapAndSelectionAreOneStepAndTouchNothingElse)
{
  const TCellRect whole{0, 0, TConeMap::Size - 1, TConeMap::Size - 1};
  const TCellRect selection{40, 50, 90, 80};
  for (const TCellRect rect : {whole, selection}) {
    TConeMap map;
    const TCellBlock before = map.Map();
    const long long sumBefore = map.ElevationSum();
    TErosion erosion;
    erosion.Droplets = 20000;
    erosion.ThermalPasses = 2;
    const std::optional<TCellBlock> eroded = ErodedBlock(*map.Doc, rect, erosion);
    ASSERT_TRUE(eroded);
    map.Editor.PlaceBlock(*eroded, TCell{rect.Left, rect.Top});
    const TCellBlock after = map.Map();
    int outside = 0;
    const int changed = ChangedCells(before, after, rect, &outside);
    EXPECT_GT(changed, 200);
    EXPECT_EQ(outside, 0);
    // Empty and erased corners are walls.
    for (int y = 0; y < 8; ++y)
      for (int x : {0, 5, 7, TConeMap::Size - 8, TConeMap::Size - 1}) {
        EXPECT_EQ(after.Colors[after.Index(x, y)], before.Colors[before.Index(x, y)]);
        EXPECT_EQ(after.Levels[after.Index(x, y)], before.Levels[before.Index(x, y)]);
      }
    // Only rounding changes the sum: at most half a level per changed cell, and far less in all.
    EXPECT_LE(std::llabs(map.ElevationSum() - sumBefore), changed / 8);
    EXPECT_EQ(map.Editor.Steps().UndoSteps(), 1);
    EXPECT_TRUE(map.Doc->Modified);
    map.Editor.Undo();
    EXPECT_EQ(map.Map(), before);
  }
}

TEST(ErosionOnTheMap, CancelledRunGivesNothing)
{
  TConeMap map;
  const TCellBlock before = map.Map();
  int calls = 0;
  TErosion erosion;
  erosion.Droplets = 50000;
  const auto stopSoon = [&](long long done, long long) { return ++calls < 3 && done >= 0; };
  EXPECT_FALSE(ErodedBlock(*map.Doc, TCellRect{0, 0, 127, 127}, erosion, stopSoon));
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(map.Map(), before);
  EXPECT_EQ(map.Editor.Steps().UndoSteps(), 0);
}

TEST(ErosionOnTheMap, ErodeModeStrokeIsOneStepAndMirrored)
{
  TConeMap map;
  const TCellBlock before = map.Map();
  TBrush brush;
  brush.Mode = TPencilMode::Erode;
  brush.PointSize = 21;
  brush.Mirror = TMirror::LeftRight;
  map.Editor.BeginStroke(TCell{40, 60}, brush);
  map.Editor.ExtendStroke(TCell{44, 66}, brush);
  map.Editor.EndStroke();
  const TCellBlock after = map.Map();
  int left = 0;
  const int changed = ChangedCells(before, after, TCellRect{0, 0, 63, 127}, &left);
  // The right half changed only by the mirror's stamps.
  EXPECT_GT(changed - left, 20);
  EXPECT_GT(left, 20);
  EXPECT_EQ(map.Editor.Steps().UndoSteps(), 1);
  map.Editor.Undo();
  EXPECT_EQ(map.Map(), before);
  map.Editor.Redo();
  EXPECT_EQ(map.Map(), after);
}

} // namespace
