/*
 * Tests how TTerrainMesh turns a map document into vertices, triangle indices and side walls. Each
 * test builds a document with FlatMap, paints cells with Paint, then calls Build (or Update after
 * further paints) and reads back Vertices, Indices, Walls and the offset helpers VertexIndex and
 * WallStart. Heights follow a fixed rule per surface type, scaled by the value passed to Build.
 * Update is checked against a fresh Build of the same document, so a partial rebuild must produce
 * byte-identical vertex and wall arrays.
 */
#include "TerrainMesh.h"

#include "DrawingState.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <string>

namespace {

// Builds a document of the given size index with every cell set to one type's colour at one level
// and the same height, so any painted cell stands out against it.
std::unique_ptr<TMapDocument> FlatMap(int sizeIndex, TSurfaceType type = stLd, int level = 0)
{
  auto doc = std::make_unique<TMapDocument>();
  doc->SetMapSizeIndex(sizeIndex);
  doc->ResetColorRaster(ColorForLevel(type, level), ColorWhite);
  doc->FillHeights(level);
  return doc;
}

void Paint(TMapDocument& doc, int x, int y, TColor color, int level)
{
  doc.SetCellColor(x, y, color);
  doc.SetHeight(x, y, level);
}

float Lit(const TMeshVertex& v)
{
  // Dot product of the vertex normal with the light direction: higher means brighter.
  return v.Normal[0] * LightTowardX + v.Normal[1] * LightTowardY + v.Normal[2] * LightTowardZ;
}

TEST(TerrainMesh, HeightAndColourOfEveryKindOfCell)
{
  struct TCase {
    TColor Color;
    int Level;
    int Elevation;
    bool Wet;
  };
  // Expected elevations: water goes down by its level, land up by its level, mountain starts at
  // 256, so level 255 gives 511. The last case gives 266, which is 256 + 10, the mountain rule.
  const TCase cases[] = {
    {ColorForLevel(stWt, 0), 0, 0, true},         {ColorForLevel(stWt, 255), 255, -255, true},
    {ColorForLevel(stLd, 0), 0, 0, false},        {ColorForLevel(stLd, 255), 255, 255, false},
    {ColorForLevel(stMn, 0), 0, 256, false},      {ColorForLevel(stMn, 255), 255, 511, false},
    // Empty and erased cells lie flat at zero whatever level they carry.
    {ColorBlack, 0, 0, false},                    {ColorBlack, 200, 0, false},
    {EraserColor, 0, 0, false},                   {EraserColor, 77, 0, false},
    // A loaded colour of two channels reads as its first type: red before green.
    {RGBColor(200, 100, 0), 10, 266, false},
  };
  auto doc = FlatMap(0);
  // Cases sit two columns apart on row 5, so each vertex is flanked by untouched flat cells.
  for (int i = 0; i < int(std::size(cases)); ++i)
    Paint(*doc, 2 * i, 5, cases[i].Color, cases[i].Level);
  const float scale = 0.5f;
  TTerrainMesh mesh;
  mesh.Build(*doc, scale);
  for (int i = 0; i < int(std::size(cases)); ++i) {
    const TCase& c = cases[i];
    const TMeshVertex& v = mesh.Vertices()[mesh.VertexIndex(2 * i, 5)];
    EXPECT_EQ(v.Position[0], float(2 * i));
    // Elevation reaches Position[1] multiplied by the scale, here 0.5, so 511 becomes 255.5.
    EXPECT_EQ(v.Position[1], float(c.Elevation) * scale) << "case " << i;
    EXPECT_EQ(v.Position[2], 5.0f);
    EXPECT_EQ(v.Color[0], RedOf(c.Color)) << "case " << i;
    EXPECT_EQ(v.Color[1], GreenOf(c.Color)) << "case " << i;
    EXPECT_EQ(v.Color[2], BlueOf(c.Color)) << "case " << i;
    EXPECT_EQ(v.Color[3] != 0, c.Wet) << "case " << i;
  }
}

TEST(TerrainMesh, DefaultScaleRaisesTheLevelRangeAQuarterOfTheSide)
{
  // The scale makes MaxLevel span a quarter of the map side: 256 / 4 = 64 and 64 / 4 = 16.
  EXPECT_FLOAT_EQ(DefaultVerticalScale(256) * MaxLevel, 64.0f);
  EXPECT_FLOAT_EQ(DefaultVerticalScale(64) * MaxLevel, 16.0f);
}

TEST(TerrainMesh, IndicesOfA64MapCoverEverySquareFacingUp)
{
  auto doc = FlatMap(0);
  TTerrainMesh mesh;
  mesh.Build(*doc, 1.0f);
  ASSERT_EQ(mesh.Vertices().size(), 64u * 64u);
  const auto& idx = mesh.Indices();
  // A 64-cell side has 63 squares per row and column, and each square is two triangles of three
  // indices.
  ASSERT_EQ(idx.size(), 63u * 63u * 6u);
  // Vertices are numbered y * 64 + x, so the first square's corners are 0, 1, 64 and 65; both
  // triangles share the edge from 64 to 1.
  const std::vector<TTerrainMesh::TIndex> first{0, 64, 1, 1, 64, 65};
  EXPECT_TRUE(std::equal(first.begin(), first.end(), idx.begin()));
  // 4030 is 62 * 64 + 62, the top-left corner of the last square.
  const std::vector<TTerrainMesh::TIndex> last{4030, 4094, 4031, 4031, 4094, 4095};
  EXPECT_TRUE(std::equal(last.begin(), last.end(), idx.end() - 6));
  std::vector<int> uses(64 * 64, 0);
  const auto& v = mesh.Vertices();
  for (std::size_t t = 0; t < idx.size(); t += 3) {
    const float* a = v[idx[t]].Position;
    const float* b = v[idx[t + 1]].Position;
    const float* c = v[idx[t + 2]].Position;
    // The y of (b - a) x (c - a): positive when the triangle faces up.
    const float up = (b[2] - a[2]) * (c[0] - a[0]) - (b[0] - a[0]) * (c[2] - a[2]);
    ASSERT_GT(up, 0.0f) << "triangle " << t / 3;
    for (int k = 0; k < 3; ++k)
      ++uses[idx[t + std::size_t(k)]];
  }
  // The diagonals run south-west to north-east: those two corners touch two triangles, the
  // others one; an edge vertex three, an inner one six.
  EXPECT_EQ(uses[0], 1);
  EXPECT_EQ(uses[63], 2);
  EXPECT_EQ(uses[64 * 63], 2);
  EXPECT_EQ(uses[64 * 64 - 1], 1);
  EXPECT_EQ(uses[64 * 10], 3);
  EXPECT_EQ(uses[64 * 10 + 10], 6);
}

TEST(TerrainMesh, PeakIsLitBrighterOnItsNorthWestFace)
{
  // The loop runs from the widest ring inward, so each smaller square overwrites the centre; r = 6
  // gives level 20 and r = 0 gives level 200 at (32, 32).
  auto doc = FlatMap(0);
  // A stepped pyramid of mountains around (32, 32).
  for (int r = 6; r >= 0; --r)
    for (int y = 32 - r; y <= 32 + r; ++y)
      for (int x = 32 - r; x <= 32 + r; ++x)
        Paint(*doc, x, y, ColorForLevel(stMn, 200 - 30 * r), 200 - 30 * r);
  TTerrainMesh mesh;
  mesh.Build(*doc, DefaultVerticalScale(64));
  const auto at = [&](int x, int y) { return mesh.Vertices()[mesh.VertexIndex(x, y)]; };
  // (29, 29) lies on the slope facing north-west and (35, 35) on the one facing south-east; both
  // are compared with (10, 10) on the flat.
  EXPECT_GT(Lit(at(29, 29)), Lit(at(10, 10)));
  EXPECT_LT(Lit(at(35, 35)), Lit(at(10, 10)));
  // A cell on flat ground far from the pyramid has a normal pointing straight up.
  EXPECT_FLOAT_EQ(at(10, 10).Normal[1], 1.0f);
}

TEST(TerrainMesh, UpdateOfAChangedRectangleEqualsAFullRebuild)
{
  // The rectangles cover an interior block, a single corner cell, the far corner, a full row, and
  // two that reach past the map's edges.
  const TCellRect rects[] = {
    {10, 12, 30, 32}, {0, 0, 0, 0}, {245, 250, 255, 255}, {0, 100, 255, 100}, {-5, -5, 3, 2}, {250, 3, 300, 9},
  };
  std::mt19937 random(27);
  // Size index 2 is the 256 map, which is why the bounds below clamp to 0 and 255.
  auto doc = FlatMap(2, stWt, 40);
  TTerrainMesh live;
  live.Build(*doc, DefaultVerticalScale(256));
  const TSurfaceType types[] = {stNt, stWt, stLd, stMn};
  for (const TCellRect& r : rects) {
    for (int y = std::max(r.Top, 0); y <= std::min(r.Bottom, 255); ++y)
      for (int x = std::max(r.Left, 0); x <= std::min(r.Right, 255); ++x) {
        // The fixed seed keeps the painted types and levels repeatable between runs.
        const int level = int(random() % 256);
        Paint(*doc, x, y, ColorForLevel(types[random() % 4], level), level);
      }
    // Update returns the rectangle of cells it wrote again.
    const TCellRect sent = live.Update(*doc, r);
    TTerrainMesh fresh;
    fresh.Build(*doc, DefaultVerticalScale(256));
    // Comparing raw bytes means Update must reproduce every float exactly as Build computes it,
    // not just approximately.
    ASSERT_EQ(std::memcmp(live.Vertices().data(), fresh.Vertices().data(),
                          live.Vertices().size() * sizeof(TMeshVertex)), 0)
      << r.Left << "," << r.Top;
    ASSERT_EQ(std::memcmp(live.Walls().data(), fresh.Walls().data(), live.Walls().size() * sizeof(TMeshVertex)), 0)
      << "sides at " << r.Left << "," << r.Top;
    // The rows sent again are the rectangle and its ring, within the map.
    const TCellRect ring{std::max(r.Left - 1, 0), std::max(r.Top - 1, 0), std::min(r.Right + 1, 255),
                         std::min(r.Bottom + 1, 255)};
    EXPECT_EQ(sent, ring);
  }
  // An empty rectangle and one lying wholly outside the map both leave nothing to send.
  EXPECT_TRUE(live.Update(*doc, TCellRect{}).Empty());
  EXPECT_TRUE(live.Update(*doc, TCellRect{300, 0, 310, 4}).Empty());
}

// Each side of the map is a wall from its edge cells' surface (the sea's surface over water) down
// to the lowest level, in the cells' colours, facing out, its corners shared with the next side's.
TEST(TerrainMesh, SidesCloseDownToTheLowestLevel)
{
  auto doc = FlatMap(0, stLd, 30);
  const struct {
    int X, Y;
    TSurfaceType Type;
    int Level;
  } cells[] = {{0, 0, stWt, 100}, {5, 0, stMn, 40}, {63, 7, stWt, 0}, {63, 63, stMn, 255}, {20, 63, stWt, 255},
               {0, 40, stNt, 90}, {30, 30, stMn, 255}};
  for (const auto& c : cells)
    Paint(*doc, c.X, c.Y, ColorForLevel(c.Type, c.Level), c.Level);
  const float scale = 0.5f;
  TTerrainMesh mesh;
  mesh.Build(*doc, scale);
  // Each of the four sides has a top and a bottom vertex for every one of the 64 edge cells.
  ASSERT_EQ(mesh.Walls().size(), 4u * 2u * 64u);
  // North, east, south, west: the edge cell of step i along each, and the way out.
  const struct {
    int (*X)(int i);
    int (*Y)(int i);
    float Out[3];
  } sides[] = {
    {[](int i) { return i; }, [](int) { return 0; }, {0, 0, -1}},
    {[](int) { return 63; }, [](int i) { return i; }, {1, 0, 0}},
    {[](int i) { return i; }, [](int) { return 63; }, {0, 0, 1}},
    {[](int) { return 0; }, [](int i) { return i; }, {-1, 0, 0}},
  };
  for (int w = 0; w < 4; ++w)
    for (int i = 0; i < 64; ++i) {
      const int x = sides[w].X(i);
      const int y = sides[w].Y(i);
      SCOPED_TRACE("side " + std::to_string(w) + " cell " + std::to_string(x) + "," + std::to_string(y));
      const TColor color = doc->GetCellColor(x, y);
      const TSurfaceType type = SurfaceTypeOfColor(color);
      // Water walls start at zero, mountain at 256 plus the height, land at the height, and any
      // other colour at zero.
      const int elevation = type == stWt ? 0 : type == stMn ? 256 + doc->GetHeight(x, y)
                                          : type == stLd ? doc->GetHeight(x, y) : 0;
      // Within a side, vertex 2i is the top of step i and 2i + 1 its bottom.
      const TMeshVertex& top = mesh.Walls()[mesh.WallStart(w) + 2 * std::size_t(i)];
      const TMeshVertex& bottom = mesh.Walls()[mesh.WallStart(w) + 2 * std::size_t(i) + 1];
      for (const TMeshVertex* v : {&top, &bottom}) {
        EXPECT_EQ(v->Position[0], float(x));
        EXPECT_EQ(v->Position[2], float(y));
        EXPECT_EQ(v->Color[0], RedOf(color));
        EXPECT_EQ(v->Color[1], GreenOf(color));
        EXPECT_EQ(v->Color[2], BlueOf(color));
        for (int k = 0; k < 3; ++k)
          EXPECT_EQ(v->Normal[k], sides[w].Out[k]);
      }
      EXPECT_EQ(top.Position[1], float(elevation) * scale);
      // Every bottom sits at -255 times the scale, the depth of the lowest water level.
      EXPECT_EQ(bottom.Position[1], -255.0f * scale);
    }
  // A change at an edge moves its wall with it.
  Paint(*doc, 0, 10, ColorForLevel(stMn, 0), 0);
  mesh.Update(*doc, TCellRect{0, 10, 0, 10});
  // Cell (0, 10) is step 10 on the west side (index 3), so its top vertex is at 20; a mountain at
  // level 0 stands at 256.
  EXPECT_EQ(mesh.Walls()[mesh.WallStart(3) + 20].Position[1], 256.0f * scale);
}

TEST(TerrainMesh, ANewSizeRebuildsEverything)
{
  TTerrainMesh mesh;
  // A 256 map built first, so the second Build must shrink every array rather than reuse the old
  // sizes.
  mesh.Build(*FlatMap(2, stMn, 10), 1.0f);
  auto small = FlatMap(0, stWt, 3);
  mesh.Build(*small, 1.0f);
  EXPECT_EQ(mesh.Side(), 64);
  EXPECT_EQ(mesh.Vertices().size(), 64u * 64u);
  EXPECT_EQ(mesh.Indices().size(), 63u * 63u * 6u);
  // The last vertex is water at level 3 with scale 1, so it lies at -3.
  EXPECT_EQ(mesh.Vertices().back().Position[1], -3.0f);
  TMapDocument none;
  // A default-constructed document yields no vertices and no indices.
  mesh.Build(none, 1.0f);
  EXPECT_TRUE(mesh.Vertices().empty());
  EXPECT_TRUE(mesh.Indices().empty());
}

} // namespace
