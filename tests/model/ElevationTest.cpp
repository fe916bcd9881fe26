/*
 * Checks the elevation scale that joins type and level into one signed number, and its 16-bit
 * sample form. Water runs below zero, land from 0 to 255, mountains above it, and empty sits at 0.
 */
#include "Elevation.h"

#include <gtest/gtest.h>

namespace {

TEST(Elevation, TellingValuesOfTheScale)
{
  struct TCase {
    TSurfaceType Type;
    int Level;
    int Elevation;
    std::uint16_t Sample;
  };
  // round((e + 255) * 65535 / 766) worked by hand.
  const TCase cases[] = {
    {stWt, 255, -255, 0},     {stWt, 1, -1, 21731},     {stWt, 0, 0, 21816},      {stNt, 0, 0, 21816},
    {stNt, 200, 0, 21816},    {stLd, 0, 0, 21816},      {stLd, 1, 1, 21902},      {stLd, 255, 255, 43633},
    {stMn, 0, 256, 43719},    {stMn, 255, 511, 65535},  {stLd, 128, 128, 32768},
  };
  for (const TCase& c : cases) {
    EXPECT_EQ(ElevationOf(c.Type, c.Level), c.Elevation) << int(c.Type) << " " << c.Level;
    EXPECT_EQ(SampleForElevation(c.Elevation), c.Sample) << c.Elevation;
    EXPECT_EQ(ElevationForSample(c.Sample), c.Elevation) << c.Sample;
  }
}

TEST(Elevation, EveryTypeAndLevelComesBack)
{
  for (TSurfaceType type : {stNt, stWt, stLd, stMn})
    for (int level = MinLevel; level <= MaxLevel; ++level) {
      const int e = ElevationOf(type, level);
      ASSERT_EQ(ElevationForSample(SampleForElevation(e)), e) << int(type) << " " << level;
      // Empty comes back as level 0 whatever level it was given, since every empty cell has
      // elevation 0.
      ASSERT_EQ(LevelAtElevation(type, e), type == stNt ? 0 : level);
      // Without the type, only water of level 0 and empty cells read as land 0.
      const bool land = type == stLd || type == stNt || (type == stWt && level == 0);
      const TPick expected{land ? stLd : type, type == stNt ? 0 : level};
      ASSERT_EQ(PickFromElevation(e), expected) << int(type) << " " << level;
    }
  // Samples between the written ones read as the nearest step, and steps rise with the samples.
  int last = LowestElevation;
  // Every sample from 0 to 65535 is read, so the checks also cover samples no elevation writes.
  for (int v = 0; v <= 65535; ++v) {
    const int e = ElevationForSample(std::uint16_t(v));
    ASSERT_TRUE(e == last || e == last + 1) << v;
    last = e;
  }
  EXPECT_EQ(last, HighestElevation);
  EXPECT_EQ(PickFromElevation(0), (TPick{stLd, 0}));
  // An elevation outside the given type's own range reads as level 0.
  EXPECT_EQ(LevelAtElevation(stMn, 10), 0);
  EXPECT_EQ(LevelAtElevation(stWt, 300), 0);
}

} // namespace
