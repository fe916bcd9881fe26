/*
 * Exports the map square as a grid of 16-bit elevation samples and a one-hot RGBA type mask, and
 * builds a map back from them. Both exports go through LayOut, which applies the optional flip and
 * the padding. An import settles the map side and checks the mask's side before the document is
 * touched. It then takes each cell's type and level from its elevation, or takes the type from the
 * mask and the level from the elevation. CellsNotCarried counts the cells that such a round trip
 * would change.
 */
#include "Heightmap.h"
#include "Elevation.h"
#include "FileErrors.h"
#include "MapFile.h"

#include <algorithm>
#include <array>

namespace {

// The order matches the mask channels R, G, B, A, so an enumerator's value is its byte offset in a
// pixel.
enum class TMaskChannel { Mountains, Land, Water, Empty };
constexpr int MaskChannels = 4;

int ChannelOf(TSurfaceType type)
{
  switch (type) {
  case stMn: return int(TMaskChannel::Mountains);
  case stLd: return int(TMaskChannel::Land);
  case stWt: return int(TMaskChannel::Water);
  case stNt: break;
  }
  // stNt breaks out to here, so empty cells use the A channel.
  return int(TMaskChannel::Empty);
}

// Places `cellValue(x, y)` of every map cell at its place in the file, then the padding.
template <class TValue, class TCellValue>
std::vector<TValue> LayOut(int side, THeightmapLayout layout, const TCellValue& cellValue)
{
  // Padding adds a row and a column: side 64 gives a 65 × 65 grid.
  const std::size_t n = std::size_t(side) + (layout.Pad ? 1 : 0);
  std::vector<TValue> grid(n * n);
  for (int y = 0; y < side; ++y) {
    // With FlipY, cell row y goes to file row side-1-y; for side 64, row 0 lands in row 63.
    const std::size_t row = std::size_t(layout.FlipY ? side - 1 - y : y);
    TValue* out = grid.data() + row * n;
    for (int x = 0; x < side; ++x)
      out[x] = cellValue(x, y);
    if (layout.Pad)
      out[side] = out[side - 1];
  }
  if (layout.Pad)
    std::copy_n(grid.data() + (n - 2) * n, n, grid.data() + (n - 1) * n);
  return grid;
}

std::string Size(std::uint32_t width, std::uint32_t height)
{
  return std::to_string(width) + "x" + std::to_string(height);
}

} // namespace

int MapSideOfHeightmap(int fileSide)
{
  // An exact side is tried first, then one less for a padded file. So 65 gives 64, 257 gives 256,
  // and 100 gives 0.
  if (MapSizeIndexForSide(fileSide) >= 0)
    return fileSide;
  if (MapSizeIndexForSide(fileSide - 1) >= 0)
    return fileSide - 1;
  return 0;
}

std::string HeightmapSizeMessage(std::uint32_t width, std::uint32_t height)
{
  return "The heightmap is " + Size(width, height) +
         "; it must be 64, 128 or 256 samples a side, or one more when padded.";
}

std::string MaskSizeMessage(std::uint32_t width, std::uint32_t height, int heightmapSide)
{
  return "The type mask is " + Size(width, height) + "; it must have the heightmap's size, " +
         Size(std::uint32_t(heightmapSide), std::uint32_t(heightmapSide)) + ".";
}

THeightGrid HeightGridOf(const TMapDocument& doc, THeightmapLayout layout)
{
  // One sample per (type, level) pair, so the cells cost a lookup each.
  std::uint16_t samples[MaskChannels][MaxLevel + 1];
  // stNt is included, so empty cells still find a sample in their A-channel row.
  for (TSurfaceType type : {stNt, stWt, stLd, stMn})
    for (int level = MinLevel; level <= MaxLevel; ++level)
      samples[ChannelOf(type)][level] = SampleForElevation(ElevationOf(type, level));
  const int side = doc.MapSize;
  // The reported side counts the padding, matching the grid LayOut builds.
  return {side + (layout.Pad ? 1 : 0), LayOut<std::uint16_t>(side, layout, [&](int x, int y) {
            return samples[ChannelOf(SurfaceTypeOfColor(doc.GetCellColor(x, y)))][doc.GetHeight(x, y)];
          })};
}

TMaskGrid TypeMaskOf(const TMapDocument& doc, THeightmapLayout layout)
{
  using TPixel = std::array<std::uint8_t, MaskChannels>;
  const int side = doc.MapSize;
  const std::vector<TPixel> pixels = LayOut<TPixel>(side, layout, [&](int x, int y) {
    TPixel pixel{};
    // Only the cell's own channel is set: a land cell becomes {0, MaskOn, 0, 0}.
    pixel[std::size_t(ChannelOf(SurfaceTypeOfColor(doc.GetCellColor(x, y))))] = MaskOn;
    return pixel;
  });
  TMaskGrid mask{side + (layout.Pad ? 1 : 0), {}};
  // The four bytes of each pixel are flattened in order into one RGBA buffer of exact size.
  mask.Rgba.reserve(pixels.size() * MaskChannels);
  for (const TPixel& pixel : pixels)
    mask.Rgba.insert(mask.Rgba.end(), pixel.begin(), pixel.end());
  return mask;
}

TSurfaceType SurfaceTypeOfMask(const std::uint8_t* rgba)
{
  constexpr TSurfaceType Types[MaskChannels] = {stMn, stLd, stWt, stNt};
  int best = 0;
  // A strict comparison keeps the earlier channel on a tie: {200, 200, 0, 0} reads as mountains.
  for (int channel = 1; channel < MaskChannels; ++channel)
    if (rgba[channel] > rgba[best])
      best = channel;
  return Types[best];
}

int CellsNotCarried(const TMapDocument& doc)
{
  int count = 0;
  for (int x = 0; x < doc.MapSize; ++x)
    for (int y = 0; y < doc.MapSize; ++y) {
      const TColor color = doc.GetCellColor(x, y);
      const int level = doc.GetHeight(x, y);
      const TSurfaceType type = SurfaceTypeOfColor(color);
      // A cell counts if its colour is not the one ColorForLevel gives its type and level, or if
      // it is empty with a level other than MinLevel.
      if (color != ColorForLevel(type, level) || (type == stNt && level != MinLevel))
        ++count;
    }
  return count;
}

void MapFromHeightmap(TMapDocument& doc, const THeightGrid& heights, const TMaskGrid* mask, bool flipY)
{
  // Both size checks come before SetMapSizeIndex, so a refused grid leaves the document unchanged.
  const int side = MapSideOfHeightmap(heights.Side);
  if (side == 0)
    throw EInOutError(HeightmapSizeMessage(std::uint32_t(heights.Side), std::uint32_t(heights.Side)));
  if (mask && mask->Side != heights.Side)
    throw EInOutError(MaskSizeMessage(std::uint32_t(mask->Side), std::uint32_t(mask->Side), heights.Side));
  doc.SetMapSizeIndex(MapSizeIndexForSide(side));
  // The stride is the file's side, padding included. Only the first `side` samples of each of the
  // first `side` rows are read, so the padding is skipped.
  const std::size_t n = std::size_t(heights.Side);
  for (int y = 0; y < side; ++y) {
    const std::size_t row = std::size_t(flipY ? side - 1 - y : y) * n;
    for (int x = 0; x < side; ++x) {
      const int elevation = ElevationForSample(heights.Samples[row + std::size_t(x)]);
      TPick pick = PickFromElevation(elevation);
      // The mask overrides the type. The level is then recomputed for that type at the same
      // elevation.
      if (mask) {
        pick.SurfaceType = SurfaceTypeOfMask(mask->Rgba.data() + (row + std::size_t(x)) * MaskChannels);
        pick.Level = LevelAtElevation(pick.SurfaceType, elevation);
      }
      doc.SetCellColor(x, y, ColorForLevel(pick.SurfaceType, pick.Level));
      doc.SetHeight(x, y, pick.Level);
    }
  }
}
