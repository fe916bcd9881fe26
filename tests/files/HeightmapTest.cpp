/*
 * Checks SurfaceTypeOfMask: the strongest of the four RGBA bytes names the type, and equal
 * strongest bytes go to the earlier channel.
 */
#include "Heightmap.h"

#include <gtest/gtest.h>

#include <array>

namespace {

TEST(Heightmap, MaskPixelNamesItsStrongestLayerTiesGoingRGBA)
{
  struct TCase {
    std::array<std::uint8_t, 4> Rgba;
    TSurfaceType Type;
  };
  // All zero and 9, 9, 9, 9 give stMn, 0, 5, 5, 5 gives stLd, and 1, 2, 3, 4 gives stNt.
  const TCase cases[] = {
    {{255, 0, 0, 0}, stMn},   {{0, 255, 0, 0}, stLd},   {{0, 0, 255, 0}, stWt},  {{0, 0, 0, 255}, stNt},
    {{0, 0, 0, 0}, stMn},     {{9, 9, 9, 9}, stMn},     {{0, 5, 5, 5}, stLd},    {{0, 0, 7, 7}, stWt},
    {{1, 2, 3, 4}, stNt},     {{200, 201, 0, 0}, stLd}, {{90, 0, 91, 90}, stWt},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(SurfaceTypeOfMask(c.Rgba.data()), c.Type)
      << int(c.Rgba[0]) << " " << int(c.Rgba[1]) << " " << int(c.Rgba[2]) << " " << int(c.Rgba[3]);
}

} // namespace
