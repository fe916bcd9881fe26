// Whole-map transforms, resizing, placing a block and mirror painting through the editing core,
// each checked against a plain loop over cells and for an undo and redo that give the map back
// byte for byte, size included.

#include "DrawingState.h"
#include "FakeViews.h"
#include "MapEditor.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// Colour that ResetColorRaster and Resize give to cells outside the map square.
constexpr TColor Background = RGBColor(0xD4, 0xD0, 0xC8);
// Indices of the 64, 128 and 256 maps.
constexpr int SizeIndices[] = {0, 1, 2};

// Snapshot of the whole 256 square plus the size, compared field by field, so an undo must restore
// cells outside the map and the size too. Levels keep the document's column-major order and
// colours its row-major order.
struct TStore {
  std::vector<std::uint8_t> Levels;
  std::vector<TColor> Colors;
  int MapSize;
  bool operator==(const TStore&) const = default;
};

// A map of every type and level (each cell a different pair along a row), open in the core.
struct TMapFixture {
  // Levels are set over the whole 256 square, (x * 7 + y * 13) % 256, so cells outside the map
  // also hold data an undo must keep; colours are set only inside the map, outside staying
  // Background. OnResized rebuilds the fake grid so it follows every size change; with open false
  // the editor is never given the grid.
  explicit TMapFixture(int sizeIndex, bool open = true)
  {
    Doc->SetMapSizeIndex(sizeIndex);
    Doc->ResetColorRaster(ColorWhite, Background);
    for (int y = 0; y < MaxMapSize; ++y)
      for (int x = 0; x < MaxMapSize; ++x)
        Doc->SetHeight(x, y, (x * 7 + y * 13) % 256);
    for (int y = 0; y < Doc->MapSize; ++y)
      for (int x = 0; x < Doc->MapSize; ++x)
        Doc->SetCellColor(x, y, ColorForLevel(TSurfaceType((x + 3 * y) % 4), Doc->GetHeight(x, y)));
    Grid.Build();
    Editor.SetOverview(&Overview);
    Editor.OnResized = [this] { Grid.Build(); };
    if (open)
      Editor.OpenMap(Grid);
  }
  TStore Store() const
  {
    return {{Doc->Heights.begin(), Doc->Heights.end()}, {Doc->ColorRaster.begin(), Doc->ColorRaster.end()}, Doc->MapSize};
  }
  std::unique_ptr<TMapDocument> Doc = std::make_unique<TMapDocument>();
  TFakeGrid Grid{*Doc};
  TFakeOverview Overview{*Doc};
  TMapEditor Editor{*Doc};
};

// Where the cell (x, y) of an n x n map comes from after each transform.
struct TOracleCase {
  // FromX and FromY give, for a destination cell (x, y) of an n map, the source cell it must hold
  // after the transform.
  const char* Name;
  TBlockTransform Transform;
  int (*FromX)(int x, int y, int n);
  int (*FromY)(int x, int y, int n);
};

// Turning clockwise on n = 4, destination (0, 0) takes source (0, 3): the bottom-left cell moves
// to the top-left.
const TOracleCase OracleCases[] = {
  {"flip x", TBlockTransform::FlipX, [](int x, int, int n) { return n - 1 - x; }, [](int, int y, int) { return y; }},
  {"flip y", TBlockTransform::FlipY, [](int x, int, int) { return x; }, [](int, int y, int n) { return n - 1 - y; }},
  {"turn cw", TBlockTransform::TurnClockwise, [](int, int y, int) { return y; },
   [](int x, int, int n) { return n - 1 - x; }},
  {"turn ccw", TBlockTransform::TurnCounterClockwise, [](int, int y, int n) { return n - 1 - y; },
   [](int x, int, int) { return x; }},
};

// Colours are looked up row-major at sy * 256 + sx and levels column-major at sx * 256 + sy; both
// pictures must also show the document. The auto parameters let capturing lambdas pass as well as
// the oracle's function pointers.
void ExpectMapFrom(const TMapFixture& f, const TStore& before, auto fromX, auto fromY)
{
  const int n = f.Doc->MapSize;
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      const int sx = fromX(x, y, n);
      const int sy = fromY(x, y, n);
      ASSERT_EQ(f.Doc->GetCellColor(x, y), before.Colors[std::size_t(sy) * MaxMapSize + std::size_t(sx)])
        << x << "," << y;
      ASSERT_EQ(f.Doc->GetHeight(x, y), before.Levels[std::size_t(sx) * MaxMapSize + std::size_t(sy)]) << x << "," << y;
      ASSERT_EQ(f.Overview.Color(x, y), f.Doc->GetCellColor(x, y));
      ASSERT_EQ(f.Grid.Color(x, y), f.Doc->GetCellColor(x, y));
    }
}

// Requires exactly one history step and Modified set. Undo must give back the snapshot byte for
// byte and leave Modified cleared, the fixture's history having started at its saved point; redo
// must remake the state seen before the undo.
void ExpectOneStepBack(TMapFixture& f, const TStore& before)
{
  const TStore after = f.Store();
  EXPECT_EQ(f.Editor.Steps().UndoSteps(), 1);
  EXPECT_TRUE(f.Doc->Modified);
  f.Editor.Undo();
  EXPECT_TRUE(f.Store() == before) << "undo does not give the map back";
  EXPECT_FALSE(f.Doc->Modified);
  f.Editor.Redo();
  EXPECT_TRUE(f.Store() == after) << "redo does not make it again";
}

TEST(MapTransform, FlipsAndTurnsMatchTheOracleAndUndoExactly)
{
  for (int index : SizeIndices)
    for (const TOracleCase& c : OracleCases) {
      SCOPED_TRACE(std::string(c.Name) + " at size index " + std::to_string(index));
      TMapFixture f(index);
      const TStore before = f.Store();
      // The whole map is cut out, transformed and put back as one step, and the changed rectangle
      // reported is the full map square.
      const TCellRect changed = f.Editor.ReplaceMap(Transformed(MapBlock(*f.Doc), c.Transform));
      EXPECT_EQ(changed, (TCellRect{0, 0, f.Doc->MapSize - 1, f.Doc->MapSize - 1}));
      ExpectMapFrom(f, before, c.FromX, c.FromY);
      ExpectOneStepBack(f, before);
    }
}

TEST(MapTransform, ShiftWrapsAroundLikeTheOracle)
{
  const struct {
    int Dx, Dy;
  } shifts[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {3, -5}, {-300, 129}, {INT_MIN, INT_MAX}, {INT_MAX, INT_MIN + 1}};
  for (int index : SizeIndices)
    for (const auto& s : shifts) {
      SCOPED_TRACE("shift " + std::to_string(s.Dx) + "," + std::to_string(s.Dy) + " size " + std::to_string(index));
      TMapFixture f(index);
      const TStore before = f.Store();
      f.Editor.ReplaceMap(Shifted(MapBlock(*f.Doc), s.Dx, s.Dy));
      // Maps any value into 0..n-1: on a 64 map, -1 gives 63, and x = 0 with Dx = -300 gives 300 %
      // 64 = 44.
      const auto wrap = [](std::int64_t v, int n) { return int(((v % n) + n) % n); };
      ExpectMapFrom(
        f, before, [&](int x, int, int n) { return wrap(std::int64_t(x) - s.Dx, n); },
        [&](int, int y, int n) { return wrap(std::int64_t(y) - s.Dy, n); });
      ExpectOneStepBack(f, before);
    }
}

TEST(MapTransform, ReplaceRefusesABlockOfAnotherSize)
{
  TMapFixture f(0);
  const TStore before = f.Store();
  // A 128 block does not match the 64 map, so nothing changes and no step is pushed.
  EXPECT_TRUE(f.Editor.ReplaceMap(TCellBlock(128, 128)).Empty());
  EXPECT_TRUE(f.Store() == before);
  EXPECT_EQ(f.Editor.Steps().UndoSteps(), 0);
}

TEST(MapTransform, ResizeKeepsTheTopLeftFillsOrCropsAndUndoesWithItsSize)
{
  const TPaint fill{ColorForLevel(stWt, 77), 77};
  for (int from : SizeIndices)
    for (int to : SizeIndices) {
      if (from == to)
        continue;
      SCOPED_TRACE("size index " + std::to_string(from) + " -> " + std::to_string(to));
      TMapFixture f(from);
      const TStore before = f.Store();
      const int old = f.Doc->MapSize;
      // Counts resize notifications; the comma expression counts and then rebuilds the grid.
      int resized = 0;
      f.Editor.OnResized = [&] { ++resized, f.Grid.Build(); };
      f.Editor.Resize(to, fill, Background);
      ASSERT_EQ(f.Doc->MapSize, MapSizeForIndex(to));
      EXPECT_EQ(f.Doc->MapSizeIndex, to);
      // One resize gives exactly one notification.
      EXPECT_EQ(resized, 1);
      // Every cell of the 256 square falls into one of four cases. Inside the new map, cells of
      // the old map keep their data and new ones take the fill: 64 to 128 gives (100, 0) the fill.
      // Cells cropped away take Background: 128 to 64 does this to (100, 0). Cells outside both
      // maps stay untouched.
      for (int y = 0; y < MaxMapSize; ++y)
        for (int x = 0; x < MaxMapSize; ++x) {
          const std::size_t c = std::size_t(y) * MaxMapSize + std::size_t(x);
          const std::size_t l = std::size_t(x) * MaxMapSize + std::size_t(y);
          const bool kept = x < old && y < old;
          if (f.Doc->InMap(x, y)) {
            ASSERT_EQ(f.Doc->GetCellColor(x, y), kept ? before.Colors[c] : fill.Color) << x << "," << y;
            ASSERT_EQ(f.Doc->GetHeight(x, y), kept ? before.Levels[l] : fill.Level) << x << "," << y;
            ASSERT_EQ(f.Grid.Color(x, y), f.Doc->GetCellColor(x, y));
          } else if (kept) {
            // Cropped: the overview's background outside the map.
            ASSERT_EQ(f.Doc->GetCellColor(x, y), Background) << x << "," << y;
          } else {
            ASSERT_EQ(f.Doc->GetCellColor(x, y), before.Colors[c]);
            ASSERT_EQ(f.Doc->GetHeight(x, y), before.Levels[l]);
          }
        }
      // Undo and redo each resize again, so after the first resize the count ends at 3, and redo
      // leaves the new index.
      ExpectOneStepBack(f, before);
      EXPECT_EQ(f.Doc->MapSizeIndex, to);
      EXPECT_EQ(resized, 3);
    }
}

TEST(MapTransform, ResizeGoesThroughTheSizeChoiceAndIgnoresTheSameSize)
{
  TMapFixture f(1);
  std::vector<int> chosen;
  // The editor chooses sizes through this hook, which here records each index before applying it.
  f.Editor.SetSizeIndex = [&](int index) {
    chosen.push_back(index);
    f.Doc->SetMapSizeIndex(index);
  };
  // The current size and an index outside the list both give an empty rectangle without calling
  // the hook.
  EXPECT_TRUE(f.Editor.Resize(1, {ColorWhite, 0}, Background).Empty());
  EXPECT_TRUE(f.Editor.Resize(7, {ColorWhite, 0}, Background).Empty());
  f.Editor.Resize(0, {ColorWhite, 0}, Background);
  f.Editor.Undo();
  // The resize asks for 0 and its undo asks for 1 again.
  EXPECT_EQ(chosen, (std::vector<int>{0, 1}));
  EXPECT_EQ(f.Editor.Steps().UndoSteps(), 0);
}

TEST(MapTransform, AStrokeOnTheLargerMapUndoesThroughAResize)
{
  TMapFixture f(0);
  const TStore before = f.Store();
  // Growing from 64 to 128 lets the stroke below reach cells outside the old map.
  f.Editor.Resize(1, {ColorForLevel(stLd, 3), 3}, Background);
  // An eraser square 21 wide at (100, 100) lies wholly in the added part.
  f.Editor.BeginStroke({100, 100}, TBrush{{EraserColor, 0}, 21});
  f.Editor.EndStroke();
  // Shrinking back crops the erased cells away.
  f.Editor.Resize(0, {ColorWhite, 0}, Background);
  for (int i = 0; i < 3; ++i)
    f.Editor.Undo();
  EXPECT_TRUE(f.Store() == before);
  for (int i = 0; i < 3; ++i)
    f.Editor.Redo();
  EXPECT_EQ(f.Doc->MapSize, 64);
  // After the three redos, the cropped cell (100, 100) holds Background again.
  EXPECT_EQ(f.Doc->GetCellColor(100, 100), Background);
}

// Each cell of a w x h block tells its own place.
TCellBlock NumberedBlock(int w, int h)
{
  // Red and green carry the cell's x and y, and the level is x * 16 + y, so on a 5 x 3 block every
  // cell differs (0 to 66).
  TCellBlock block(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      block.Colors[block.Index(x, y)] = RGBColor(std::uint8_t(x), std::uint8_t(y), 0x77);
      block.Levels[block.Index(x, y)] = std::uint8_t(x * 16 + y);
    }
  return block;
}

TEST(PlaceBlock, TransformedBlocksLandAsTheOracleSaysAndLeaveOutWhatIsOffTheMap)
{
  constexpr int W = 5;
  constexpr int H = 3;
  // Places include partial overlaps at each corner, one just past the right edge (64, 0), and far
  // positions such as 2147483000, where adding the block's width overflows int.
  const TCell places[] = {{0, 0}, {10, 20}, {-2, -1}, {62, 61}, {-4, 63}, {64, 0}, {-100000, 5}, {2147483000, 3}};
  const TCellBlock source = NumberedBlock(W, H);
  for (const TOracleCase& c : OracleCases)
    for (const TCell& at : places) {
      SCOPED_TRACE(std::string(c.Name) + " at " + std::to_string(at.X) + "," + std::to_string(at.Y));
      TMapFixture f(0);
      const TStore before = f.Store();
      const TCellBlock block = Transformed(source, c.Transform);
      // Turns swap the sides: the 5 x 3 block becomes 3 wide and 5 high.
      const bool turned = c.Transform == TBlockTransform::TurnClockwise ||
                          c.Transform == TBlockTransform::TurnCounterClockwise;
      ASSERT_EQ(block.Width, turned ? H : W);
      f.Editor.PlaceBlock(block, at);
      bool any = false;
      for (int y = 0; y < MaxMapSize; ++y)
        for (int x = 0; x < MaxMapSize; ++x) {
          // Done in long long, since x - at.X overflows int for the extreme places.
          const long long bx = (long long)x - at.X;
          const long long by = (long long)y - at.Y;
          const bool covered = f.Doc->InMap(x, y) && bx >= 0 && by >= 0 && bx < block.Width && by < block.Height;
          TColor want = before.Colors[std::size_t(y) * MaxMapSize + std::size_t(x)];
          std::uint8_t wantLevel = before.Levels[std::size_t(x) * MaxMapSize + std::size_t(y)];
          if (covered) {
            // The block's cell (bx, by) after the transform is the source's cell by the oracle,
            // whose side along x is the transformed block's width.
            int sx = 0, sy = 0;
            // For a clockwise turn, block cell (0, 0) comes from source (0, H - 1) = (0, 2), the
            // source's bottom-left, as with the map oracle but using the source's own sides W and
            // H.
            switch (c.Transform) {
            case TBlockTransform::FlipX: sx = W - 1 - int(bx), sy = int(by); break;
            case TBlockTransform::FlipY: sx = int(bx), sy = H - 1 - int(by); break;
            case TBlockTransform::TurnClockwise: sx = int(by), sy = H - 1 - int(bx); break;
            case TBlockTransform::TurnCounterClockwise: sx = W - 1 - int(by), sy = int(bx); break;
            }
            want = RGBColor(std::uint8_t(sx), std::uint8_t(sy), 0x77);
            wantLevel = std::uint8_t(sx * 16 + sy);
            any = true;
          }
          ASSERT_EQ(f.Doc->GetCellColor(x, y), want) << x << "," << y;
          ASSERT_EQ(f.Doc->GetHeight(x, y), wantLevel) << x << "," << y;
        }
      EXPECT_EQ(f.Grid.WritesOutside(), 0);
      // A placement that lands no cell on the map must not add a step.
      if (any)
        ExpectOneStepBack(f, before);
      else
        EXPECT_EQ(f.Editor.Steps().UndoSteps(), 0);
    }
}

TEST(PlaceBlock, CopyBlockClipsToTheMapAndFillRectErasesAsOneStep)
{
  TMapFixture f(0);
  const TStore before = f.Store();
  // Columns 60..70 and rows -2..1 clip to 60..63 and 0..1, a 4 x 2 block whose cell (1, 1) is map
  // cell (61, 1).
  const TCellBlock copied = CopyBlock(*f.Doc, TCellRect{60, -2, 70, 1});
  ASSERT_EQ(copied.Width, 4);
  ASSERT_EQ(copied.Height, 2);
  EXPECT_EQ(copied.Colors[copied.Index(1, 1)], f.Doc->GetCellColor(61, 1));
  EXPECT_EQ(copied.Levels[copied.Index(3, 0)], f.Doc->GetHeight(63, 0));
  // A rectangle starting at column 64 lies wholly off the 64 map.
  EXPECT_TRUE(CopyBlock(*f.Doc, TCellRect{64, 0, 70, 5}).Empty());

  // Columns 60..80 clip to 60..63; the check looks one cell further on every side to show that
  // only rows 10..12 from column 60 on were erased.
  f.Editor.FillRect(TCellRect{60, 10, 80, 12}, TPaint{EraserColor, 0});
  for (int y = 9; y <= 13; ++y)
    for (int x = 59; x < 64; ++x) {
      const bool erased = x >= 60 && y >= 10 && y <= 12;
      EXPECT_EQ(f.Doc->GetCellColor(x, y) == EraserColor && f.Doc->GetHeight(x, y) == 0, erased) << x << "," << y;
    }
  EXPECT_EQ(f.Grid.WritesOutside(), 0);
  ExpectOneStepBack(f, before);
}

// A stroke with the mirror on against the same stroke's mirror images made one by one without it.
TEST(Mirror, AStrokeIsTheUnionOfItsMirroredStrokes)
{
  // Mirrored stroke cases: map size index, press cell, move cell, square side and pencil mode.
  // They include a single cell, a whole-diagonal drag, a start off the map and the two sculpt
  // modes.
  const struct {
    int SizeIndex;
    TCell From, To;
    int PointSize;
    TPencilMode Mode;
  } cases[] = {
    {0, {5, 7}, {5, 7}, 1, TPencilMode::Pencil},
    {0, {3, 4}, {40, 50}, 3, TPencilMode::Pencil},
    // Squares across the middle overlap their own images.
    {0, {30, 33}, {33, 29}, 21, TPencilMode::Pencil},
    {1, {0, 0}, {127, 127}, 5, TPencilMode::Pencil},
    {0, {-3, 70}, {2, 62}, 9, TPencilMode::Pencil},
    {0, {30, 33}, {33, 29}, 21, TPencilMode::Raise},
    {2, {120, 5}, {140, 9}, 7, TPencilMode::Lower},
  };
  // Which of a cell's column and row each setting mirrors, one flip pair per image, by hand.
  struct TFlip {
    // Whether the image flips the column, the row or both; the first flip pair of each setting is
    // the stroke itself.
    bool X, Y;
  };
  const struct {
    TMirror Mirror;
    std::vector<TFlip> Flips;
  } settings[] = {
    {TMirror::LeftRight, {{false, false}, {true, false}}},
    {TMirror::TopBottom, {{false, false}, {false, true}}},
    {TMirror::Both, {{false, false}, {true, false}, {false, true}, {true, true}}},
  };
  using TCellSet = std::set<std::pair<int, int>>;
  // Collects images into a set so that their order and any repeats don't matter.
  const auto asSet = [](const TMirrorImages& images) {
    TCellSet cells;
    for (const TCell& cell : images)
      cells.insert({cell.X, cell.Y});
    return cells;
  };
  for (const auto& c : cases)
    for (const auto& [mirror, flips] : settings) {
      SCOPED_TRACE("case from " + std::to_string(c.From.X) + "," + std::to_string(c.From.Y) + " mirror " +
                   std::to_string(int(mirror)));
      const TPaint paint{ColorForLevel(stMn, 200), 200};
      TMapFixture mirrored(c.SizeIndex);
      const TStore before = mirrored.Store();
      mirrored.Editor.BeginStroke(c.From, TBrush{paint, c.PointSize, c.Mode, mirror});
      mirrored.Editor.ExtendStroke(c.To, TBrush{paint, c.PointSize, c.Mode, mirror});
      mirrored.Editor.EndStroke();

      TMapFixture one(c.SizeIndex);
      const int n = one.Doc->MapSize;
      // On a 64 map, flipping the column of (5, 7) gives (58, 7).
      const auto image = [n](TCell cell, TFlip flip) {
        return TCell{flip.X ? n - 1 - cell.X : cell.X, flip.Y ? n - 1 - cell.Y : cell.Y};
      };
      TCellSet fromImages, toImages;
      for (const TFlip flip : flips) {
        const TCell a = image(c.From, flip);
        const TCell b = image(c.To, flip);
        fromImages.insert({a.X, a.Y});
        toImages.insert({b.X, b.Y});
        one.Editor.BeginStroke(a, TBrush{paint, c.PointSize, c.Mode});
        one.Editor.ExtendStroke(b, TBrush{paint, c.PointSize, c.Mode});
        one.Editor.EndStroke();
      }
      // MirrorImages must give exactly the hand-made images of both ends of the stroke.
      EXPECT_EQ(asSet(MirrorImages(c.From, mirror, n)), fromImages);
      EXPECT_EQ(asSet(MirrorImages(c.To, mirror, n)), toImages);
      // The mirrored stroke must leave the same cells and levels as its separate images painted
      // one after another.
      EXPECT_TRUE(mirrored.Store() == one.Store()) << "the mirrored stroke differs from its images";
      // However many images it paints, the mirrored stroke is a single history step.
      ExpectOneStepBack(mirrored, before);
    }
}

TEST(Mirror, SculptStampsCountEveryImageWhereTheyOverlap)
{
  // Raise on a 64 map at column 31 with a 3-wide square: columns 30..32 and their images 31..33.
  TMapFixture f(0);
  const TCell cell{31, 10};
  const int x = 32;
  // Column 32 is covered both by the square at 31 (30..32) and by its left-right image at 64 - 1 -
  // 31 = 32 (31..33), so it is raised twice.
  const int level = f.Doc->GetHeight(x, 10);
  const TSurfaceType type = SurfaceTypeOfColor(f.Doc->GetCellColor(x, 10));
  // The cell must have a surface type for Raise to act on it.
  ASSERT_NE(type, stNt);
  f.Editor.BeginStroke(cell, TBrush{{ColorWhite, 0}, 3, TPencilMode::Raise, TMirror::LeftRight});
  f.Editor.EndStroke();
  // Two stamps move the level 2 steps, downward on water, then clamped to 0..255.
  const int steps = type == stWt ? -2 : 2;
  EXPECT_EQ(f.Doc->GetHeight(x, 10), std::clamp(level + steps, 0, 255));
  EXPECT_EQ(f.Editor.Steps().UndoSteps(), 1);
}

TEST(Mirror, AFillIsMadeAtEveryImageInOneStep)
{
  TMapFixture f(0);
  // Four separate regions of one colour, one in each corner.
  const TPaint plain{ColorForLevel(stLd, 9), 9};
  // Water over the whole map, then a 3 x 3 land patch at each corner, so each patch is a region of
  // its own.
  f.Editor.FillRect(TCellRect{0, 0, 63, 63}, TPaint{ColorForLevel(stWt, 1), 1});
  for (const TCell& corner : {TCell{2, 2}, TCell{61, 2}, TCell{2, 61}, TCell{61, 61}})
    f.Editor.FillRect(TCellRect{corner.X - 1, corner.Y - 1, corner.X + 1, corner.Y + 1}, plain);
  const int stepsBefore = f.Editor.Steps().UndoSteps();
  const TPaint paint{ColorForLevel(stMn, 50), 50};
  // (1, 1) and its images (62, 1), (1, 62) and (62, 62) each lie in a different patch, so all four
  // fill while the water between them stays.
  f.Editor.Fill({1, 1}, paint, TMirror::Both);
  for (const TCell& corner : {TCell{2, 2}, TCell{61, 2}, TCell{2, 61}, TCell{61, 61}})
    EXPECT_EQ(f.Doc->GetCellColor(corner.X, corner.Y), paint.Color);
  EXPECT_EQ(f.Doc->GetCellColor(30, 30), ColorForLevel(stWt, 1));
  EXPECT_EQ(f.Editor.Steps().UndoSteps(), stepsBefore + 1);
}

TEST(Mirror, TheKeyCyclesThroughFourStates)
{
  TMirror m = TMirror::Off;
  const TMirror expected[] = {TMirror::LeftRight, TMirror::TopBottom, TMirror::Both, TMirror::Off};
  // Each call moves one state on: Off, LeftRight, TopBottom, Both and back to Off.
  for (TMirror next : expected)
    EXPECT_EQ(m = NextMirror(m), next);
}

} // namespace
