// Erosion on fields whose answer is known: a cone keeps its material and is cut by channels, walls
// take and give nothing, a selection changes nothing outside it, a cancelled run changes nothing,
// the erode mode's stroke is one step and, mirrored, keeps a symmetric map symmetric; all through
// the map's one write path.

#include "CellDigest.h"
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
#include <string>
#include <vector>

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

// A map open in the editing core with the erode mode's stamps set; its cells are the caller's.
struct TErodeMap {
  explicit TErodeMap(int side)
  {
    // A side no size list holds (an odd one, with a middle column) is set straight.
    Doc->MapSize = side;
    for (int i = 0; i < MapSizeCount; ++i)
      if (MapSizeForIndex(i) == side)
        Doc->SetMapSizeIndex(i);
    Doc->ResetColorRaster(ColorWhite, ColorWhite);
    Editor.SetOverview(&Overview);
    Editor.ErosionStamps = ::ErosionStamps;
  }
  // The block's cells as the map, open.
  void Load(const TCellBlock& block)
  {
    for (int y = 0; y < block.Height; ++y)
      for (int x = 0; x < block.Width; ++x) {
        Doc->SetCellColor(x, y, block.Colors[block.Index(x, y)]);
        Doc->SetHeight(x, y, block.Levels[block.Index(x, y)]);
      }
    Open();
  }
  // After the cells are written: the grid shows them and the core holds the map.
  void Open()
  {
    Grid.Build();
    Editor.OpenMap(Grid);
  }
  TCellBlock Map() const { return MapBlock(*Doc); }
  long long ElevationSum() const
  {
    long long sum = 0;
    for (int y = 0; y < Doc->MapSize; ++y)
      for (int x = 0; x < Doc->MapSize; ++x)
        sum += ElevationOf(SurfaceTypeOfColor(Doc->GetCellColor(x, y)), Doc->GetHeight(x, y));
    return sum;
  }
  std::unique_ptr<TMapDocument> Doc = std::make_unique<TMapDocument>();
  TFakeGrid Grid{*Doc};
  TFakeOverview Overview{*Doc};
  TMapEditor Editor{*Doc};
};

// A cone of land and mountains on a map with an empty corner and an erased one.
struct TConeMap : TErodeMap {
  static constexpr int Size = 128;
  TConeMap() : TErodeMap(Size)
  {
    for (int y = 0; y < Size; ++y)
      for (int x = 0; x < Size; ++x) {
        const TPick pick = PickFromElevation(int(std::lround(ConeAt(x, y, Size))));
        const bool empty = x < 8 && y < 8;
        const bool erased = x >= Size - 8 && y < 8;
        Doc->SetCellColor(x, y, empty ? ColorBlack : erased ? ColorWhite : ColorForLevel(pick.SurfaceType, pick.Level));
        Doc->SetHeight(x, y, empty || erased ? 0 : pick.Level);
      }
    Open();
  }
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

// Without the mirror a stroke makes the very cells it always has, in every build.
TEST(ErosionOnTheMap, UnmirroredStrokeGivesTheSameCells)
{
  TConeMap map;
  const TBrush wide{TPaint{}, 21, TPencilMode::Erode};
  const TBrush even{TPaint{}, 4, TPencilMode::Erode};
  map.Editor.BeginStroke(TCell{3, 4}, wide);
  map.Editor.ExtendStroke(TCell{60, 70}, wide);
  map.Editor.EndStroke();
  map.Editor.BeginStroke(TCell{100, 20}, even);
  map.Editor.ExtendStroke(TCell{130, 60}, even);
  map.Editor.EndStroke();
  EXPECT_EQ(Digest(map.Map()), 0x85b8aadb871195cdull) << std::hex << Digest(map.Map());
}

// A map not symmetric: empty cells stand where the mirror's image falls and nowhere near the
// centre. The image's walls take none of the change and the walls stay as they were.
TEST(ErosionOnTheMap, AnImagesWallsTakeNothing)
{
  TConeMap cone;
  TCellBlock walled = cone.Map();
  const TCellRect wall{100, 52, 112, 64};
  for (int y = wall.Top; y <= wall.Bottom; ++y)
    for (int x = wall.Left; x <= wall.Right; ++x) {
      walled.Colors[walled.Index(x, y)] = (x + y) % 2 ? ColorBlack : ColorWhite;
      walled.Levels[walled.Index(x, y)] = std::uint8_t(x);
    }
  TErodeMap map(TConeMap::Size);
  map.Load(walled);
  map.Editor.BeginStroke(TCell{21, 58}, TBrush{TPaint{}, 21, TPencilMode::Erode, TMirror::LeftRight});
  map.Editor.EndStroke();
  const TCellBlock after = map.Map();
  int right = 0;
  EXPECT_GT(ChangedCells(walled, after, TCellRect{0, 0, 63, 127}, &right), right + 20);
  EXPECT_GT(right, 20);
  for (int y = wall.Top; y <= wall.Bottom; ++y)
    for (int x = wall.Left; x <= wall.Right; ++x) {
      ASSERT_EQ(after.Colors[after.Index(x, y)], walled.Colors[walled.Index(x, y)]) << x << "," << y;
      ASSERT_EQ(after.Levels[after.Index(x, y)], walled.Levels[walled.Index(x, y)]) << x << "," << y;
    }
}

// Hills of water, land and mountains, the same at a cell's four images; with walls, empty and
// erased cells among them.
struct TSymmetricMap : TErodeMap {
  TSymmetricMap(int side, bool walls) : TErodeMap(side)
  {
    for (int y = 0; y < side; ++y)
      for (int x = 0; x < side; ++x) {
        const int dx = std::min(x, side - 1 - x);
        const int dy = std::min(y, side - 1 - y);
        const unsigned hash = unsigned(dx * 7919 + dy * 104729) * 2654435761u >> 20;
        const float hills = 120 + 160 * std::sin(float(dx) * 0.19f) * std::cos(float(dy) * 0.23f);
        const TPick pick = PickFromElevation(int(hills) + int(hash % 21) - 10);
        const bool wall = walls && hash % 17 == 0;
        Doc->SetCellColor(x, y, !wall ? ColorForLevel(pick.SurfaceType, pick.Level) : hash % 2 ? ColorBlack : ColorWhite);
        Doc->SetHeight(x, y, wall ? 0 : pick.Level);
      }
    Open();
  }
  // Cells that differ from one of their images under the mirror.
  int Asymmetric(TMirror mirror) const
  {
    int broken = 0;
    for (int y = 0; y < Doc->MapSize; ++y)
      for (int x = 0; x < Doc->MapSize; ++x)
        for (const TCell image : MirrorImages({x, y}, mirror, Doc->MapSize))
          if (Doc->GetHeight(x, y) != Doc->GetHeight(image.X, image.Y) ||
              Doc->GetCellColor(x, y) != Doc->GetCellColor(image.X, image.Y))
            ++broken;
    return broken;
  }
};

// Mirrored erosion keeps a symmetric map symmetric to the last bit, where a patch overlaps its
// own images and where the images of a centre on the odd map's middle fall on one cell; each
// stroke keeps the material within rounding, walls and all, and is one step.
TEST(ErosionOnTheMap, MirroredStampsKeepASymmetricMapSymmetric)
{
  struct TStrokeCase {
    const char* Name;
    int PointSize;
    std::vector<TCell> Path;
    // For a click: whether its images' patches meet across the middle column, the middle row.
    bool MeetColumns = false;
    bool MeetRows = false;
  };
  for (const int side : {64, 128, 256, 65}) {
    const int m = (side - 1) / 2;
    const int far = side - 1;
    const TStrokeCase strokes[] = {
      {"click on both axes", 21, {{m, m}}, true, true},
      {"click beside the middle", 21, {{m + 1, m - 2}}, true, true},
      {"click on the column axis", 9, {{m, side / 4}}, true, false},
      {"click far from the axes", 11, {{side / 5, side / 4 + 3}}},
      {"even square by the middle", 4, {{m - 1, m + 1}}, true, true},
      {"drag along the row axis", 7, {{3, m}, {side / 3, m + 1}, {m + 2, m}}},
      {"drag across both axes", 21, {{m - 12, m - 9}, {m + 10, m + 13}}},
      {"drag in from beside the map", 5, {{-3, 5}, {6, far - 4}, {far + 2, far + 3}}},
      {"one cell on the axis", 1, {{m, m + 3}, {m, m + 9}}},
    };
    for (const TMirror mirror : {TMirror::Off, TMirror::LeftRight, TMirror::TopBottom, TMirror::Both})
      for (const bool walls : {false, true}) {
        const std::string what = "side " + std::to_string(side) + " mirror " + std::to_string(int(mirror)) +
                                 (walls ? " walls" : "");
        TSymmetricMap map(side, walls);
        const TCellBlock original = map.Map();
        ASSERT_EQ(map.Asymmetric(TMirror::Both), 0) << what;
        int steps = 0;
        for (const TStrokeCase& stroke : strokes) {
          SCOPED_TRACE(what + ", " + stroke.Name);
          const TCellBlock before = map.Map();
          const long long sumBefore = map.ElevationSum();
          const TBrush brush{TPaint{}, stroke.PointSize, TPencilMode::Erode, mirror};
          map.Editor.BeginStroke(stroke.Path.front(), brush);
          for (std::size_t i = 1; i < stroke.Path.size(); ++i)
            map.Editor.ExtendStroke(stroke.Path[i], brush);
          map.Editor.EndStroke();
          EXPECT_EQ(map.Asymmetric(mirror), 0);
          int outside = 0;
          const int changed = ChangedCells(before, map.Map(), TCellRect{}, &outside);
          // A one-cell pencil's few droplets may round to nothing.
          if (stroke.PointSize > 1) {
            EXPECT_GT(changed, 0);
          }
          steps += changed > 0;
          EXPECT_EQ(map.Editor.Steps().UndoSteps(), steps);
          // The walls stand alike at every image, so each image keeps what it takes.
          const long long moved = map.ElevationSum() - sumBefore;
          const int images = MirrorImages(stroke.Path.front(), mirror, side).Count;
          if (stroke.Path.size() == 1) {
            // One step: each stamp of images apart moves what the centre's stamp alone moves;
            // images that meet share one stamp's change, rounded by half a step at most where
            // any of them changes a cell.
            TErodeMap alone(side);
            alone.Load(before);
            alone.Editor.BeginStroke(stroke.Path.front(), TBrush{TPaint{}, stroke.PointSize, TPencilMode::Erode});
            alone.Editor.EndStroke();
            int aloneChanged = 0;
            ChangedCells(before, alone.Map(), TCellRect{}, &aloneChanged);
            const bool columns = mirror == TMirror::LeftRight || mirror == TMirror::Both;
            const bool rows = mirror == TMirror::TopBottom || mirror == TMirror::Both;
            const int stamps = (columns && !stroke.MeetColumns ? 2 : 1) * (rows && !stroke.MeetRows ? 2 : 1);
            const long long expected = stamps * (alone.ElevationSum() - sumBefore);
            if (stamps == images) {
              EXPECT_EQ(moved, expected);
            } else {
              EXPECT_LE(std::llabs(moved - expected), images * aloneChanged / 2) << moved << " for " << expected;
            }
          } else {
            // Each step rounds at most half a step at each cell of each image's patch; change
            // piled on change where images meet would climb far past that.
            long long stamps = 1;
            for (std::size_t i = 1; i < stroke.Path.size(); ++i)
              stamps += std::ssize(StampsAlong(stroke.Path[i - 1], stroke.Path[i], stroke.PointSize, side));
            const long long patch = (stroke.PointSize + 8) * (stroke.PointSize + 8);
            EXPECT_LE(std::llabs(moved), stamps * images * patch / 2) << stamps << " stamps";
          }
        }
        EXPECT_NE(map.Map(), original) << what;
        while (map.Editor.Steps().UndoSteps() > 0)
          map.Editor.Undo();
        EXPECT_EQ(map.Map(), original) << what;
      }
  }
}

} // namespace
