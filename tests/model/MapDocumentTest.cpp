/*
 * Tests of the map document's storage: the empty state of a fresh document, levels stored
 * column-major and cut to 8 bits, size choice by index, and fills and colour resets that touch
 * only the map square while leaving the rest of the 256-cell arrays alone. Each test starts from
 * NewDocument, which sets a size index before anything else.
 */
#include "MapDocument.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

std::unique_ptr<TMapDocument> NewDocument(int sizeIndex)
{
  auto doc = std::make_unique<TMapDocument>();
  doc->SetMapSizeIndex(sizeIndex);
  return doc;
}

TEST(MapDocument, StartsEmpty)
{
  TMapDocument doc;
  EXPECT_EQ(doc.MapSize, 0);
  EXPECT_FALSE(doc.Modified);
  EXPECT_TRUE(doc.CurrentFileName.empty());
  EXPECT_EQ(doc.GetHeight(255, 255), 0);
}

TEST(MapDocument, HeightsAreColumnMajor)
{
  auto doc = NewDocument(2);
  doc->SetHeight(1, 0, 11);
  doc->SetHeight(0, 1, 22);
  // Levels sit at x * 256 + y, so (1, 0) lands at index 256 and (0, 1) at index 1.
  EXPECT_EQ(doc->Heights[256], 11);
  EXPECT_EQ(doc->Heights[1], 22);
  // Only the low 8 bits of a level are stored.
  doc->SetHeight(3, 3, 0x1FF);
  EXPECT_EQ(doc->GetHeight(3, 3), 0xFF);
}

TEST(MapDocument, NewMapFillsOnlyTheSquare)
{
  auto doc = NewDocument(0);
  // Filling every level with 9 first means the 0 expected outside the 64 square shows that
  // ClearHeights reached the whole array, not just the square.
  doc->Heights.fill(9);
  doc->ClearHeights();
  doc->FillHeights(200);
  struct Case { int x, y, level; };
  for (const Case c : {Case{0, 0, 200}, {63, 63, 200}, {64, 0, 0}, {0, 64, 0}, {255, 255, 0}})
    EXPECT_EQ(doc->GetHeight(c.x, c.y), c.level) << c.x << "," << c.y;
}

TEST(MapDocument, SizeIndexOutsideTheListChangesNothing)
{
  auto doc = NewDocument(1);
  // NewDocument(1) gave size 128, and each of these indices must leave both that size and index 1
  // in place.
  for (int index : {-1, 3, 7}) {
    doc->SetMapSizeIndex(index);
    EXPECT_EQ(doc->MapSize, 128);
    EXPECT_EQ(doc->MapSizeIndex, 1);
  }
  // Each listed index doubles the side: 0 gives 64, 1 gives 128, 2 gives 256.
  for (int index = 0; index < MapSizeCount; ++index)
    EXPECT_EQ(MapSizeForIndex(index), 64 << index);
}

TEST(MapDocument, SizeChangeKeepsHeightsAndResetKeepsThem)
{
  auto doc = NewDocument(0);
  doc->FillHeights(77);
  // The 64 square filled with 77 keeps its levels after growing to 256, and (64, 0), never filled,
  // still reads 0.
  doc->SetMapSizeIndex(2);
  doc->ResetColorRaster(RGBColor(0, 0, 200), RGBColor(240, 240, 240));
  EXPECT_EQ(doc->MapSize, 256);
  EXPECT_EQ(doc->GetHeight(63, 63), 77);
  EXPECT_EQ(doc->GetHeight(64, 0), 0);
}

TEST(MapDocument, ResetColorRasterPaintsSquareAndBackground)
{
  auto doc = NewDocument(1);
  const TColor blue = RGBColor(0, 0, 240);
  const TColor grey = RGBColor(240, 240, 240);
  doc->FillHeights(5);
  doc->ResetColorRaster(blue, grey);
  EXPECT_EQ(doc->GetCellColor(127, 127), blue);
  EXPECT_EQ(doc->GetCellColor(0, 0), blue);
  EXPECT_EQ(doc->GetCellColor(128, 0), grey);
  EXPECT_EQ(doc->GetCellColor(0, 128), grey);
  EXPECT_EQ(doc->GetCellColor(255, 255), grey);
  EXPECT_EQ(doc->GetHeight(127, 127), 5);
}

TEST(MapDocument, FillHeightsLeavesColours)
{
  auto doc = NewDocument(0);
  doc->ResetColorRaster(RGBColor(1, 2, 3), 0);
  doc->FillHeights(50);
  EXPECT_EQ(doc->GetCellColor(10, 10), RGBColor(1, 2, 3));
}

TEST(MapDocument, SizeZeroMapHasNoCells)
{
  TMapDocument doc;
  // Index 7 is outside the list, so the fresh document keeps size 0; FillHeights then has no cells
  // to fill, the 3 stays, and not even (0, 0) is in the map.
  doc.SetMapSizeIndex(7);
  doc.Heights.fill(3);
  doc.FillHeights(100);
  EXPECT_EQ(doc.GetHeight(0, 0), 3);
  EXPECT_FALSE(doc.InMap(0, 0));
}

} // namespace
