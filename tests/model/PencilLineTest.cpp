/*
 * Checks the pencil's line drawing against its single stamp. LineSteps and LineCell give the cells
 * of a line, and LineOf gathers them in order. PencilLine, writing through a TCellWriter, must
 * leave the colour raster and heights as PencilStamp called on each of those cells in turn would.
 * CountingView records each cell painted into the view, so the tests also check that a line paints
 * each map cell at most once and none outside the map. StampsAlong is checked against the line's
 * cells after the first, kept only where StampRange is not empty.
 */
#include "PencilLine.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace {

// Records every cell painted into the view, in order, and ignores the colour, so tests can compare
// the lists of painted cells.
class CountingView : public TZoomedView {
public:
  void PaintCell(int column, int row, TColor) override { Cells.push_back(TCell{column, row}); }
  std::vector<TCell> Cells;
};

std::vector<TCell> LineOf(TCell from, TCell to)
{
  std::vector<TCell> cells;
  // The step count is 64-bit and the loop runs through step LineSteps inclusive, so both ends are
  // included: (0,0) to (4,2) has 4 steps and 5 cells.
  for (std::int64_t i = 0; i <= LineSteps(from, to); ++i)
    cells.push_back(LineCell(from, to, i));
  return cells;
}

TEST(LineCell, BresenhamCellsWithBothEnds)
{
  struct Case { TCell From, To; std::vector<TCell> Cells; };
  const Case cases[] = {
    {{3, 3}, {3, 3}, {{3, 3}}},
    {{0, 0}, {4, 0}, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}},
    {{0, 0}, {3, 3}, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
    {{0, 0}, {4, 2}, {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}}},
    {{4, 2}, {0, 0}, {{4, 2}, {3, 1}, {2, 1}, {1, 0}, {0, 0}}},
    {{5, 0}, {3, 6}, {{5, 0}, {5, 1}, {4, 2}, {4, 3}, {4, 4}, {3, 5}, {3, 6}}},
    {{-2, 1}, {2, -1}, {{-2, 1}, {-1, 0}, {0, 0}, {1, -1}, {2, -1}}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(LineOf(c.From, c.To), c.Cells) << c.From.X << "," << c.From.Y << " to " << c.To.X << "," << c.To.Y;

  // The far ends of the int range neither overflow nor leave the line.
  EXPECT_EQ(LineSteps({INT_MIN, INT_MIN}, {INT_MAX, INT_MAX}), std::int64_t(UINT_MAX));
  // From INT_MIN to INT_MAX each axis spans 2^32 − 1 steps, more than an int holds, so the count
  // is UINT_MAX and the last step lands exactly on the far end.
  EXPECT_EQ(LineCell({INT_MIN, INT_MIN}, {INT_MAX, INT_MAX}, std::int64_t(UINT_MAX)), (TCell{INT_MAX, INT_MAX}));
  // A line that rises one row over the whole range still moves one column at its first step and
  // stays in row 0.
  EXPECT_EQ(LineCell({INT_MIN, 0}, {INT_MAX, 1}, 1), (TCell{INT_MIN + 1, 0}));
}

// The line must leave the document exactly as the stamps on its cells, one after the other, do.
TEST(PencilLine, EqualsAStampOnEveryCellOfTheLine)
{
  struct Case { TCell From, To; int PointSize; int MapSize; };
  const Case cases[] = {
    {{2, 2}, {40, 9}, 1, 64},
    {{2, 2}, {40, 9}, 5, 64},
    {{40, 9}, {2, 2}, 3, 64},
    {{0, 0}, {63, 63}, 21, 64},
    {{10, 50}, {12, 3}, 4, 64},
    {{-30, 20}, {80, 25}, 7, 64},
    {{-500, -400}, {500, 600}, 9, 128},
    {{5, 5}, {7, 5}, 1, 64},
    {{5, 5}, {30, 5}, -1, 64},
    {{5, 5}, {30, 5}, INT_MAX, 64},
    {{INT_MIN, 3}, {INT_MAX, 60}, 3, 64},
  };
  for (const Case& c : cases) {
    TMapDocument line;
    TMapDocument stamps;
    line.MapSize = stamps.MapSize = c.MapSize;
    CountingView lineView;
    CountingView stampView;
    constexpr TColor Color = RGBColor(0, 150, 0);
    constexpr int Level = 77;
    TCellWriter lineWriter(line, lineView);
    PencilLine(lineWriter, c.From, c.To, Color, Level, c.PointSize);
    // Stamping every cell is done only for lines under 5000 steps; the INT_MIN to INT_MAX case
    // would need billions of stamps, so for it only the view writes below are checked.
    if (LineSteps(c.From, c.To) < 5000) {
      TCellWriter stampWriter(stamps, stampView);
      for (const TCell cell : LineOf(c.From, c.To))
        PencilStamp(stampWriter, cell.X, cell.Y, Color, Level, c.PointSize);
      EXPECT_EQ(line.ColorRaster, stamps.ColorRaster) << c.From.X << "," << c.From.Y << " size " << c.PointSize;
      EXPECT_EQ(line.Heights, stamps.Heights) << c.From.X << "," << c.From.Y << " size " << c.PointSize;
    }
    // Each cell once, and only cells of the map.
    std::vector<bool> seen(TMapDocument::CellCount, false);
    for (const TCell cell : lineView.Cells) {
      ASSERT_TRUE(line.InMap(cell.X, cell.Y));
      // Cells are indexed row-major with MaxMapSize as the row length, the full store's width
      // rather than the map's side.
      const std::size_t i = std::size_t(cell.Y) * MaxMapSize + std::size_t(cell.X);
      EXPECT_FALSE(seen[i]) << "cell " << cell.X << "," << cell.Y << " written twice";
      seen[i] = true;
    }
  }
}

TEST(PencilLine, ANeighbourOrTheSameCellIsOneStampAtTheNewCell)
{
  // From (10,10) to itself or to a straight or diagonal neighbour, the size-3 line paints exactly
  // the 3×3 square around the new end, row by row, so the start cell's stamp is not painted again.
  for (const TCell to : {TCell{10, 10}, TCell{11, 10}, TCell{9, 11}, TCell{11, 9}}) {
    TMapDocument doc;
    doc.MapSize = 64;
    CountingView view;
    TCellWriter writer(doc, view);
    PencilLine(writer, {10, 10}, to, ColorWhite, 0, 3);
    std::vector<TCell> expected;
    for (int y = to.Y - 1; y <= to.Y + 1; ++y)
      for (int x = to.X - 1; x <= to.X + 1; ++x)
        expected.push_back(TCell{x, y});
    EXPECT_EQ(view.Cells, expected) << to.X << "," << to.Y;
  }
}

// The sculpt stamps of a move: the line's cells after its first whose squares reach the map.
TEST(StampsAlong, TheLinesCellsAfterTheFirstThatReachTheMap)
{
  struct Case { TCell From, To; int PointSize; };
  const Case cases[] = {
    {{2, 2}, {40, 9}, 1}, {{40, 9}, {2, 2}, 5}, {{3, 3}, {3, 3}, 3}, {{3, 3}, {4, 3}, 1},
    {{-30, 20}, {80, 25}, 7}, {{-500, -400}, {500, 600}, 21}, {{70, -3}, {-9, 70}, 3}, {{0, 100}, {63, 100}, 21},
  };
  for (const Case& c : cases) {
    std::vector<TCell> reaching;
    const std::vector<TCell> line = LineOf(c.From, c.To);
    // Starting at index 1 leaves out the move's first cell, which the previous move already
    // stamped; a cell counts only if its square overlaps the 64-cell map.
    for (std::size_t i = 1; i < line.size(); ++i)
      if (!StampRange(line[i].X, line[i].Y, c.PointSize, 64).Empty())
        reaching.push_back(line[i]);
    EXPECT_EQ(StampsAlong(c.From, c.To, c.PointSize, 64), reaching) << c.From.X << "," << c.From.Y;
  }
  // Across the whole int range only the few cells near the map are listed.
  const std::vector<TCell> far = StampsAlong({INT_MIN, INT_MIN}, {INT_MAX, INT_MAX}, 21, 256);
  ASSERT_FALSE(far.empty());
  // Size 21 reaches 10 cells each way, so on this diagonal only cells with X from −10 to 265 touch
  // a 256-cell map: 276 cells.
  EXPECT_LE(far.size(), 256u + 20u);
  for (const TCell cell : far)
    EXPECT_FALSE(StampRange(cell.X, cell.Y, 21, 256).Empty());
}

} // namespace
