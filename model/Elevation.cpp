/*
 * Maps types and levels onto one elevation scale, and that scale onto 16-bit samples and back,
 * rounding to nearest both ways.
 */
#include "Elevation.h"

#include <algorithm>

namespace {

constexpr std::int64_t SampleMax = 65535;
constexpr std::int64_t ElevationSpan = HighestElevation - LowestElevation;

} // namespace

int ElevationOf(TSurfaceType type, int level)
{
  const int l = ClampLevel(level);
  switch (type) {
  case stWt: return -l;
  case stLd: return l;
  case stMn: return MountainBase + l;
  case stNt: break;
  }
  return 0;
}

std::uint16_t SampleForElevation(int elevation)
{
  const std::int64_t e = std::clamp(elevation, LowestElevation, HighestElevation) - LowestElevation;
  // Rounded by adding half the divisor: -255 gives 0, 511 gives 65535, and 0 gives 21816.
  return std::uint16_t((2 * e * SampleMax + ElevationSpan) / (2 * ElevationSpan));
}

int ElevationForSample(std::uint16_t sample)
{
  // Steps of the scale are about 85.6 samples apart, so rounding back lands on the one that wrote it.
  const std::int64_t e = (2 * std::int64_t(sample) * ElevationSpan + SampleMax) / (2 * SampleMax);
  return int(e) + LowestElevation;
}

TPick PickFromElevation(int elevation)
{
  // Elevation 0 reads as land at level 0; water below -255 clamps to the deepest level.
  if (elevation < 0)
    return {stWt, ClampLevel(-elevation)};
  if (elevation < MountainBase)
    return {stLd, elevation};
  return {stMn, ClampLevel(elevation - MountainBase)};
}

int LevelAtElevation(TSurfaceType type, int elevation)
{
  switch (type) {
  case stWt: return ClampLevel(-elevation);
  case stLd: return ClampLevel(elevation);
  case stMn: return ClampLevel(elevation - MountainBase);
  case stNt: break;
  }
  // stNt has no elevation of its own, so it takes MinLevel.
  return MinLevel;
}
