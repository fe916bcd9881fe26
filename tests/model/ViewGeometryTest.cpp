#include "ViewGeometry.h"

#include <gtest/gtest.h>

namespace {

TEST(ViewGeometry, CellOfPointerPixelAtEveryPitch)
{
  struct TCase {
    int Pitch;
    int Pixel;
    int Cell;
  };
  // A 64-cell map: its first and last pixels, the pixels just beyond both ends, and far away.
  const TCase cases[] = {
    {2, 0, 0},     {2, 1, 0},     {2, 2, 1},     {2, 127, 63},   {2, 128, 64},   {2, -1, 0},   {2, -2, -1},
    {4, 3, 0},     {4, 4, 1},     {4, 255, 63},  {4, 256, 64},   {4, -3, 0},     {4, -4, -1},
    {8, 7, 0},     {8, 8, 1},     {8, 511, 63},  {8, 512, 64},   {8, -7, 0},     {8, -8, -1},
    {16, 15, 0},   {16, 16, 1},   {16, 1023, 63}, {16, 1024, 64}, {16, -15, 0},  {16, -16, -1},
    {32, 31, 0},   {32, 32, 1},   {32, 2047, 63}, {32, 2048, 64}, {32, -31, 0},  {32, -33, -1},
    {32, INT_MIN, INT_MIN / 32},  {2, INT_MAX, INT_MAX / 2},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(CellOfPixel(c.Pixel, c.Pitch), c.Cell) << c.Pitch << " " << c.Pixel;
}

TEST(ViewGeometry, PixelsOfCellsAndZoomSteps)
{
  TCellRect cells;
  EXPECT_EQ(PixelsOfCells(cells, 8), TPixelRect{});
  cells.Add(3, 5);
  cells.Add(4, 7);
  EXPECT_EQ(PixelsOfCells(cells, 8), (TPixelRect{24, 40, 16, 24}));
  EXPECT_EQ(PixelsOfCells(cells, 2), (TPixelRect{6, 10, 4, 6}));
  EXPECT_EQ(PixelsOfCells(cells, 32), (TPixelRect{96, 160, 64, 96}));

  const int in[][2] = {{2, 4}, {4, 8}, {8, 16}, {16, 32}, {32, 32}, {1, 2}, {10, 16}, {64, 32}};
  for (const auto& c : in)
    EXPECT_EQ(ZoomedIn(c[0]), c[1]) << c[0];
  const int out[][2] = {{32, 16}, {16, 8}, {8, 4}, {4, 2}, {2, 2}, {1, 2}, {10, 8}, {64, 32}};
  for (const auto& c : out)
    EXPECT_EQ(ZoomedOut(c[0]), c[1]) << c[0];
}

TEST(ViewGeometry, ZoomKeepsTheCellUnderThePointer)
{
  // Every pair of pitches, pointers across the view, scrolls from the start to deep in the map.
  for (int from : ZoomPitches)
    for (int to : ZoomPitches)
      for (int scroll : {0, 3, 517, 4000})
        for (int pointer : {0, 1, 7, 400, 803}) {
          const int cell = CellOfPixel(scroll + pointer, from);
          const int after = ScrollKeepingPoint(scroll, pointer, from, to);
          ASSERT_EQ(CellOfPixel(after + pointer, to), cell) << from << "->" << to << " " << scroll << " " << pointer;
        }
  // There and back again comes to the same place when zooming in first.
  EXPECT_EQ(ScrollKeepingPoint(ScrollKeepingPoint(517, 400, 8, 32), 400, 32, 8), 517);
}

} // namespace
