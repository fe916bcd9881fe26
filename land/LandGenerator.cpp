#include "LandGenerator.h"

#include "Elevation.h"
#include "GradientNoise.h"
#include "Relief.h"
#include "SeededRandom.h"
#include "SurfaceType.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// How much the ridged chains add on high ground, beside the fBm's 1.
constexpr float RidgeShare = 0.6f;
// The fBm heights over which the chains come in, from none to all.
constexpr float RidgeFrom = -0.1f;
constexpr float RidgeFull = 0.4f;
// Where the island's fall starts, as a share of the way from the middle to the edge, and how far
// it sinks the land at the edge.
constexpr float IslandStart = 0.55f;
constexpr float IslandDrop = 1.2f;
// Depth and height run to the 0.5% and 99.5% of the field, so a lone pit or peak does not squeeze
// every other cell into a few levels.
constexpr double ExtremeShare = 0.005;
constexpr int DeepestWater = 255;

float Smoothstep(float edge0, float edge1, float x)
{
  const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

int MapSizeIndexOf(int side)
{
  for (int index = 0; index < MapSizeCount; ++index)
    if (MapSizeForIndex(index) == side)
      return index;
  return -1;
}

bool OnRing(int x, int y, int size)
{
  return x == 0 || y == 0 || x == size - 1 || y == size - 1;
}

// The value with `rank` smaller ones among values, which are reordered.
float Ranked(std::vector<float>& values, std::size_t rank)
{
  rank = std::min(rank, values.size() - 1);
  std::nth_element(values.begin(), values.begin() + std::ptrdiff_t(rank), values.end());
  return values[rank];
}

std::size_t ShareOf(std::size_t count, double share)
{
  return std::size_t(std::llround(double(count) * share));
}

} // namespace

const char* LandParamsFault(const TLandParams& params)
{
  if (MapSizeIndexOf(params.Size) < 0)
    return "size";
  if (params.Seed > MaxSeed)
    return "seed";
  if (params.WaterShare < 0 || params.WaterShare > MaxShare)
    return "water";
  if (params.MountainShare < 0 || params.MountainShare > MaxShare || params.WaterShare + params.MountainShare > MaxShare)
    return "mountains";
  if (!(params.FeatureSize >= MinFeatureSize && params.FeatureSize <= MaxFeatureSize))
    return "feature";
  if (!(params.Roughness >= 0 && params.Roughness <= 1))
    return "roughness";
  if (params.ErosionDroplets < 0 || params.ErosionDroplets > MaxDroplets)
    return "erosion";
  return nullptr;
}

THeightField GenerateField(const TLandParams& params)
{
  const int size = params.Size;
  const TGradientNoise base(MixedSeed(params.Seed, 1));
  const TGradientNoise ridges(MixedSeed(params.Seed, 2));
  const TFractal fractal{params.FeatureSize, params.Roughness};
  std::vector<float> raw(std::size_t(size) * std::size_t(size));
  std::vector<float> land(raw.size() / std::size_t(size));
  std::vector<float> chains(land.size());
  std::vector<float> scratch(land.size());
  const float half = float(size - 1) / 2;
  for (int y = 0; y < size; ++y) {
    FbmRow(base, fractal, y, land, scratch);
    // The chains only come in on high ground; a row with none skips them.
    if (std::any_of(land.begin(), land.end(), [](float h) { return h > RidgeFrom; }))
      RidgedRow(ridges, fractal, y, chains, scratch);
    for (int x = 0; x < size; ++x) {
      const float fx = float(x);
      const float fy = float(y);
      const float onHigh = Smoothstep(RidgeFrom, RidgeFull, land[std::size_t(x)]);
      float h = land[std::size_t(x)] + (onHigh > 0 ? RidgeShare * chains[std::size_t(x)] * onHigh : 0.0f);
      if (params.Island) {
        const float u = (fx - half) / half;
        const float v = (fy - half) / half;
        const float fall = Smoothstep(IslandStart, 1.0f, std::sqrt((u * u + v * v) / 2) + std::max(std::fabs(u), std::fabs(v)) / 2);
        h -= IslandDrop * fall;
      }
      raw[std::size_t(y) * std::size_t(size) + std::size_t(x)] = h;
    }
  }
  // The lines are drawn among the cells the island leaves free; its ring is water whatever the share.
  std::vector<float> free;
  free.reserve(raw.size());
  std::size_t ring = 0;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x)
      if (params.Island && OnRing(x, y, size))
        ++ring;
      else
        free.push_back(raw[std::size_t(y) * std::size_t(size) + std::size_t(x)]);
  const std::size_t cells = raw.size();
  const std::size_t water = ShareOf(cells, params.WaterShare / 100.0);
  const std::size_t mountains = ShareOf(cells, params.MountainShare / 100.0);
  const std::size_t freeWater = water > ring ? water - ring : 0;
  const std::size_t n = free.size();
  const float lowest = Ranked(free, ShareOf(n, ExtremeShare));
  const float highest = Ranked(free, n - 1 - ShareOf(n, ExtremeShare));
  // A line at the value of rank k puts the k cells below it under the line.
  const float seaLine = freeWater == 0 ? -INFINITY : freeWater >= n ? INFINITY : Ranked(free, freeWater);
  const float mountainLine = mountains == 0 ? INFINITY : mountains >= n ? -INFINITY : Ranked(free, n - mountains);
  const float deep = std::min(lowest, seaLine);
  const float high = std::max(highest, mountainLine);

  THeightField field(size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const std::size_t i = field.Index(x, y);
      const float h = raw[i];
      float e;
      if ((params.Island && OnRing(x, y, size)) || h < seaLine) {
        // With no land at all the coast is the highest ground: the sea still has its depths.
        const float coast = std::isfinite(seaLine) ? seaLine : highest;
        const float depth = coast > deep ? (coast - h) / (coast - deep) : 1.0f;
        e = -(1 + std::clamp(depth, 0.0f, 1.0f) * (DeepestWater - 1));
      } else if (h >= mountainLine) {
        const float foot = std::isfinite(mountainLine) ? mountainLine : lowest;
        const float rise = high > foot ? (h - foot) / (high - foot) : 0.0f;
        e = MountainBase + std::clamp(rise, 0.0f, 1.0f) * MaxLevel;
      } else {
        const float bottom = std::isfinite(seaLine) ? seaLine : lowest;
        const float top = std::isfinite(mountainLine) ? mountainLine : highest;
        const float rise = top > bottom ? (h - bottom) / (top - bottom) : 0.0f;
        e = std::clamp(rise, 0.0f, 1.0f) * MaxLevel;
      }
      field.Elevation[i] = e;
    }
  return field;
}

TCellBlock CellsOfField(const THeightField& field)
{
  TCellBlock block(field.Width, field.Height);
  for (std::size_t i = 0; i < field.Elevation.size(); ++i) {
    const TPick pick = PickFromElevation(ElevationOfHeight(field.Elevation[i]));
    block.Colors[i] = ColorForLevel(pick.SurfaceType, pick.Level);
    block.Levels[i] = std::uint8_t(pick.Level);
  }
  return block;
}

TCellBlock GenerateLand(const TLandParams& params)
{
  THeightField field = GenerateField(params);
  if (params.ErosionDroplets > 0) {
    TErosion erosion;
    erosion.Droplets = params.ErosionDroplets;
    erosion.Seed = MixedSeed(params.Seed, 3);
    Erode(field, erosion);
  }
  return CellsOfField(field);
}

std::vector<TColor> ReliefPicture(const TCellBlock& land)
{
  const auto doc = std::make_unique<TMapDocument>();
  doc->SetMapSizeIndex(MapSizeIndexOf(land.Width));
  for (int y = 0; y < land.Height; ++y)
    for (int x = 0; x < land.Width; ++x) {
      doc->SetCellColor(x, y, land.Colors[land.Index(x, y)]);
      doc->SetHeight(x, y, land.Levels[land.Index(x, y)]);
    }
  TReliefShading shading;
  shading.ShadeAll(*doc);
  std::vector<TColor> picture(land.Colors.size());
  for (int y = 0; y < land.Height; ++y)
    std::copy_n(shading.Row(y), land.Width, &picture[land.Index(0, y)]);
  return picture;
}
