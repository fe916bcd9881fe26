// The land from noise over a table of seeds, sizes and shares: the shares met, no empty cell, the
// island's ring, the spread of levels, a surface that is neither noise nor flat; and the same
// cells, bit for bit, from the same parameters.

#include "CellDigest.h"
#include "Elevation.h"
#include "LandGenerator.h"
#include "SurfaceType.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

namespace {

struct TLandCase {
  int Size;
  std::uint32_t Seed;
  int Water;
  int Mountains;
  bool Island;
  float Feature = 64;
  float Roughness = 0.5f;
};

std::string Name(const TLandCase& c)
{
  return std::to_string(c.Size) + "/seed " + std::to_string(c.Seed) + "/" + std::to_string(c.Water) + "+" +
         std::to_string(c.Mountains) + (c.Island ? "/island" : "");
}

const TLandCase Cases[] = {
  {256, 1, 40, 15, false},        {256, 2, 40, 15, true},         {256, MaxSeed, 40, 15, false},
  {128, 77, 40, 15, true},        {64, 5, 40, 15, false},         {64, 9, 40, 15, true},
  {256, 3, 0, 0, false},          {256, 4, 100, 0, false},        {256, 5, 0, 100, false},
  {128, 6, 70, 25, true, 16, 0.7f}, {256, 8, 20, 50, false, 200, 0.2f}, {64, 10, 55, 5, true, 16, 0.7f},
};

TLandParams Params(const TLandCase& c)
{
  TLandParams p;
  p.Size = c.Size;
  p.Seed = c.Seed;
  p.WaterShare = c.Water;
  p.MountainShare = c.Mountains;
  p.Island = c.Island;
  p.FeatureSize = c.Feature;
  p.Roughness = c.Roughness;
  return p;
}

TSurfaceType TypeAt(const TCellBlock& block, int x, int y)
{
  return SurfaceTypeOfColor(block.Colors[block.Index(x, y)]);
}

int ElevationAt(const TCellBlock& block, int x, int y)
{
  return ElevationOf(TypeAt(block, x, y), block.Levels[block.Index(x, y)]);
}

TEST(LandGenerator, SharesRingAndSurfaceOverTheTable)
{
  for (const TLandCase& c : Cases) {
    SCOPED_TRACE(Name(c));
    const TCellBlock land = GenerateLand(Params(c));
    ASSERT_EQ(land.Width, c.Size);
    ASSERT_EQ(land.Height, c.Size);
    const double cells = double(c.Size) * c.Size;
    const double ringShare = c.Island ? 100.0 * (4.0 * c.Size - 4) / cells : 0;
    int counts[4] = {};
    long long steps = 0;
    for (int y = 0; y < c.Size; ++y)
      for (int x = 0; x < c.Size; ++x) {
        const TSurfaceType type = TypeAt(land, x, y);
        ++counts[int(type)];
        // Every colour is the colour rule's for the cell's type and level.
        EXPECT_EQ(land.Colors[land.Index(x, y)], ColorForLevel(type, land.Levels[land.Index(x, y)]));
        if (c.Island && (x == 0 || y == 0 || x == c.Size - 1 || y == c.Size - 1)) {
          EXPECT_EQ(type, stWt) << x << "," << y;
        }
        if (x + 1 < c.Size)
          steps += std::abs(ElevationAt(land, x + 1, y) - ElevationAt(land, x, y));
      }
    EXPECT_EQ(counts[int(stNt)], 0);
    EXPECT_NEAR(100.0 * counts[int(stWt)] / cells, std::max<double>(c.Water, ringShare), 1.0);
    EXPECT_NEAR(100.0 * counts[int(stMn)] / cells, c.Mountains, 1.0);
    // Neighbours close, the field not flat: the mean step between neighbours is a small share of
    // the scale's 766 steps, but more than none.
    const double meanStep = double(steps) / (double(c.Size - 1) * c.Size);
    EXPECT_LT(meanStep, 40.0);
    EXPECT_GT(meanStep, 0.5);
  }
}

TEST(LandGenerator, EachTypeSpreadsOverAHundredLevelsAtTheDefaults)
{
  for (const bool island : {false, true})
    for (const std::uint32_t seed : {1u, 2u, 99u}) {
      TLandParams p;
      p.Seed = seed;
      p.Island = island;
      const TCellBlock land = GenerateLand(p);
      std::set<int> levels[4];
      for (int y = 0; y < land.Height; ++y)
        for (int x = 0; x < land.Width; ++x)
          levels[int(TypeAt(land, x, y))].insert(land.Levels[land.Index(x, y)]);
      for (const TSurfaceType type : {stWt, stLd, stMn})
        EXPECT_GE(levels[int(type)].size(), 100u) << "seed " << seed << " type " << int(type) << " island " << island;
    }
}

TEST(LandGenerator, SameParametersSameCellsRunAfterRunAndBuildAfterBuild)
{
  TLandParams p;
  p.Seed = 4242;
  p.Island = true;
  p.ErosionDroplets = 5000;
  const TCellBlock first = GenerateLand(p);
  EXPECT_EQ(GenerateLand(p), first);
  // The normal, sanitizer and portable builds must all give these very cells; the figure changes
  // only when the land is meant to change.
  EXPECT_EQ(Digest(first), 0xe0ec1000696da356ull) << std::hex << Digest(first);
  TLandParams other = p;
  other.Seed = 4243;
  EXPECT_NE(GenerateLand(other), first);
}

TEST(LandGenerator, NamesTheFirstBadParameter)
{
  struct TFault {
    void (*Spoil)(TLandParams&);
    const char* Name;
  };
  const TFault faults[] = {
    {[](TLandParams& p) { p.Size = 100; }, "size"},
    {[](TLandParams& p) { p.Seed = MaxSeed + 1; }, "seed"},
    {[](TLandParams& p) { p.WaterShare = -1; }, "water"},
    {[](TLandParams& p) { p.WaterShare = 101; }, "water"},
    {[](TLandParams& p) { p.MountainShare = 101; }, "mountains"},
    {[](TLandParams& p) { p.WaterShare = 60, p.MountainShare = 41; }, "mountains"},
    {[](TLandParams& p) { p.FeatureSize = 1; }, "feature"},
    {[](TLandParams& p) { p.Roughness = 1.5f; }, "roughness"},
    {[](TLandParams& p) { p.ErosionDroplets = -5; }, "erosion"},
  };
  EXPECT_EQ(LandParamsFault(TLandParams{}), nullptr);
  for (const TFault& f : faults) {
    TLandParams p;
    f.Spoil(p);
    const char* fault = LandParamsFault(p);
    ASSERT_NE(fault, nullptr) << f.Name;
    EXPECT_STREQ(fault, f.Name);
  }
}

} // namespace
