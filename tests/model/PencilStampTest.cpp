/*
 * Tests PencilStamp, which paints a square of cells around a centre through a TCellWriter into
 * both a view and the document. It also tests StampRange, which gives that square clamped to the
 * map, or empty when none of it lies on the map. RecordingView shows the order of writes: for each
 * cell, the view is painted before the raster. The fixture makes a 64-cell map inside the larger
 * store, with black cells on the map and grey beyond, so writes past the edge would show.
 * PencilPaint is checked for the paint that the pencil and the eraser take from a drawing state.
 */
#include "PencilStamp.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

namespace {

TEST(StampRange, CoversTheClampedSquare)
{
  struct Case { int x, y, size, mapSize; TStampRange range; };
  // The range holds the lowest and highest column, then the lowest and highest row, as {-1,5,3,64}
  // shows: columns −2..0 clamp to 0..0, and rows run 4..6. An even size covers the same square as
  // the odd size below it, and size 0 still covers the centre cell.
  const Case cases[] = {
    {10, 10, 1, 64, {10, 10, 10, 10}},
    {10, 10, 0, 64, {10, 10, 10, 10}},
    {10, 10, 2, 64, {10, 10, 10, 10}},
    {10, 10, 3, 64, {9, 11, 9, 11}},
    {10, 10, 4, 64, {9, 11, 9, 11}},
    {10, 10, 21, 64, {0, 20, 0, 20}},
    {0, 0, 3, 64, {0, 1, 0, 1}},
    {63, 63, 21, 64, {53, 63, 53, 63}},
    {255, 255, 21, 256, {245, 255, 245, 255}},
    {-1, 5, 3, 64, {0, 0, 4, 6}},
    {10, 10, INT_MAX, 64, {0, 63, 0, 63}},
    {-1000, 1000, INT_MAX, 256, {0, 255, 0, 255}},
  };
  for (const Case c : cases)
    EXPECT_EQ(StampRange(c.x, c.y, c.size, c.mapSize), c.range)
      << c.x << "," << c.y << " size " << c.size << " map " << c.mapSize;

  struct EmptyCase { int x, y, size, mapSize; };
  // Negative sizes, a centre whose square misses the map, and a map of side 0 all give an empty
  // range, including at the ends of the int range.
  const EmptyCase emptyCases[] = {
    {10, 10, -1, 64}, {10, 10, INT_MIN, 64}, {64, 0, 1, 64}, {-1, 0, 1, 64}, {0, 64, 1, 64},
    {INT_MAX, INT_MAX, 1, 256}, {INT_MIN, INT_MIN, 1, 256}, {INT_MIN, 0, 21, 256}, {0, 0, 1, 0},
    {INT_MIN, INT_MAX, INT_MAX, 256},
  };
  for (const EmptyCase c : emptyCases)
    EXPECT_TRUE(StampRange(c.x, c.y, c.size, c.mapSize).Empty())
      << c.x << "," << c.y << " size " << c.size << " map " << c.mapSize;
}

// Records the view's writes and whether the raster already held the colour when the view was painted.
class RecordingView : public TZoomedView {
public:
  explicit RecordingView(const TMapDocument& doc) : Doc(doc) {}
  // Counting matches between the raster and the painted colour shows whether the raster was
  // written before the view.
  void PaintCell(int column, int row, TColor color) override
  {
    // The view is painted before the raster and the heights of that cell.
    if (Doc.GetCellColor(column, row) == color)
      ++RasterAlreadyWritten;
    Calls.push_back(std::to_string(column) + "," + std::to_string(row));
  }
  const TMapDocument& Doc;
  std::vector<std::string> Calls;
  int RasterAlreadyWritten = 0;
};

class PencilStampTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    doc->SetMapSizeIndex(0);
    // Map cells start black and the store beyond the map light grey, so a write past the edge
    // shows as a changed colour.
    doc->ResetColorRaster(ColorBlack, RGBColor(240, 240, 240));
  }
  std::unique_ptr<TMapDocument> doc = std::make_unique<TMapDocument>();
};

TEST_F(PencilStampTest, WritesViewRasterHeightsRowByRow)
{
  RecordingView view(*doc);
  TCellWriter writer(*doc, view);
  const TColor red = RGBColor(200, 0, 0);
  // Size 3 at the corner clamps to the 2×2 square; level 0x164 is stored as height 0x64, its low
  // byte.
  PencilStamp(writer, 0, 0, red, 0x164, 3);
  EXPECT_EQ(view.Calls, (std::vector<std::string>{"0,0", "1,0", "0,1", "1,1"}));
  EXPECT_EQ(view.RasterAlreadyWritten, 0);
  for (int x = 0; x < 2; ++x)
    for (int y = 0; y < 2; ++y) {
      EXPECT_EQ(doc->GetCellColor(x, y), red);
      EXPECT_EQ(doc->GetHeight(x, y), 0x64);
    }
  EXPECT_EQ(doc->GetCellColor(2, 0), ColorBlack);
  EXPECT_EQ(writer.Changed(), (TCellRect{0, 0, 1, 1}));
}

TEST_F(PencilStampTest, StampsOffTheMapWriteNothing)
{
  RecordingView view(*doc);
  TCellWriter writer(*doc, view);
  // A size-1 stamp centred off the map, including at the int extremes, paints no cell.
  for (int x : {-1, 64, INT_MAX, INT_MIN})
    PencilStamp(writer, x, 0, ColorWhite, 0, 1);
  EXPECT_TRUE(view.Calls.empty());
  EXPECT_TRUE(writer.Changed().Empty());
}

TEST_F(PencilStampTest, SmallMapIsNeverWrittenBeyondItsSquare)
{
  RecordingView view(*doc);
  TCellWriter writer(*doc, view);
  // Heights beyond the map start at 7, so any stamp reaching past the edge would change them.
  doc->Heights.fill(7);
  for (int x = -12; x < 80; x += 3)
    PencilStamp(writer, x, x, RGBColor(0, 0, 200), 99, 21);
  for (int i = 0; i < MaxMapSize; ++i)
    for (int edge = 64; edge < MaxMapSize; edge += 191) {
      EXPECT_EQ(doc->GetHeight(edge, i), 7);
      EXPECT_EQ(doc->GetHeight(i, edge), 7);
      EXPECT_EQ(doc->GetCellColor(edge, i), RGBColor(240, 240, 240));
      EXPECT_EQ(doc->GetCellColor(i, edge), RGBColor(240, 240, 240));
    }
}

TEST(PencilPaint, PencilUsesStateEraserIsWhiteZero)
{
  TDrawingState s;
  s.Level = 42;
  SelectSurfaceType(s, stNt);
  // The pencil takes the state's level, and here its colour is ColorBlack after stNt is selected;
  // the eraser paints EraserColor at level 0 whatever the state's level.
  const TPaint pencil = PencilPaint(s, false);
  EXPECT_EQ(pencil.Color, ColorBlack);
  EXPECT_EQ(pencil.Level, 42);
  const TPaint eraser = PencilPaint(s, true);
  EXPECT_EQ(eraser.Color, EraserColor);
  EXPECT_EQ(eraser.Level, 0);
}

} // namespace
