/*
 * Converts between the document's map square and packed RGBA pixels, where alpha is 255 minus the
 * level. The document keeps colours by row and levels by column, each with a stride of MaxMapSize,
 * while the image is packed at side pixels a row. MapToRgba builds a whole image. TMapAlphaPlane
 * transposes the levels once, so RgbaRow can make each row of a save without walking columns.
 */
#include "MapImage.h"

#include <cstring>

namespace {

constexpr std::uint8_t FullLevel = 255;
constexpr TColor ColorMask = 0xFFFFFF;
constexpr int AlphaOffset = 3;
// Square tiles for turning the column-major levels into rows without thrashing the cache.
constexpr int TransposeTile = 16;

} // namespace

void ColorsFromRgba(TMapDocument& doc, const std::uint8_t* rgba, int side)
{
  for (int y = 0; y < side; ++y) {
    const std::uint8_t* src = rgba + std::size_t(y) * std::size_t(side) * MapPixelBytes;
    TColor* dst = doc.ColorRaster.data() + std::size_t(y) * MaxMapSize;
    for (int x = 0; x < side; ++x, src += MapPixelBytes)
      dst[x] = RGBColor(src[0], src[1], src[2]) & ColorMask;
  }
}

void HeightsFromAlpha(TMapDocument& doc, const std::uint8_t* rgba, int side)
{
  const std::size_t rowBytes = std::size_t(side) * MapPixelBytes;
  for (int x = 0; x < side; ++x) {
    const std::uint8_t* src = rgba + std::size_t(x) * MapPixelBytes + AlphaOffset;
    std::uint8_t* column = doc.Heights.data() + std::size_t(x) * MaxMapSize;
    // Each step down a column skips one whole image row: rowBytes = side * 4, which is 1024 bytes
    // for a side of 256.
    for (int y = 0; y < side; ++y, src += rowBytes)
      column[y] = std::uint8_t(FullLevel - *src);
  }
}

void AlphaFromHeights(const TMapDocument& doc, std::uint8_t* rgba, int side)
{
  const std::size_t rowBytes = std::size_t(side) * MapPixelBytes;
  for (int x = 0; x < side; ++x) {
    std::uint8_t* dst = rgba + std::size_t(x) * MapPixelBytes + AlphaOffset;
    const std::uint8_t* column = doc.Heights.data() + std::size_t(x) * MaxMapSize;
    for (int y = 0; y < side; ++y, dst += rowBytes)
      *dst = std::uint8_t(FullLevel - column[y]);
  }
}

std::vector<std::uint8_t> MapToRgba(const TMapDocument& doc)
{
  const int side = doc.MapSize;
  std::vector<std::uint8_t> rgba(std::size_t(side) * std::size_t(side) * MapPixelBytes);
  for (int y = 0; y < side; ++y) {
    const TColor* src = doc.ColorRaster.data() + std::size_t(y) * MaxMapSize;
    std::uint8_t* dst = rgba.data() + std::size_t(y) * std::size_t(side) * MapPixelBytes;
    for (int x = 0; x < side; ++x, dst += MapPixelBytes) {
      dst[0] = RedOf(src[x]);
      dst[1] = GreenOf(src[x]);
      dst[2] = BlueOf(src[x]);
    }
  }
  // The colour loop leaves the alpha bytes at zero, and this call fills them from the levels.
  AlphaFromHeights(doc, rgba.data(), side);
  return rgba;
}

void TMapAlphaPlane::Fill(const TMapDocument& doc)
{
  Side = doc.MapSize;
  const std::size_t side = std::size_t(Side);
  // Working in strips of 16 columns keeps those columns' cache lines in use while y walks down
  // them. A side of 64 takes 4 strips, and the last strip stops at side.
  for (std::size_t x0 = 0; x0 < side; x0 += TransposeTile)
    for (std::size_t y = 0; y < side; ++y)
      for (std::size_t x = x0; x < x0 + TransposeTile && x < side; ++x)
        Alpha[y * side + x] = std::uint8_t(FullLevel - doc.Heights[x * MaxMapSize + y]);
}

void TMapAlphaPlane::RgbaRow(const TMapDocument& doc, int y, std::uint8_t* row) const
{
  const std::size_t side = std::size_t(Side);
  const TColor* colors = doc.ColorRaster.data() + std::size_t(y) * MaxMapSize;
  // Alpha rows are packed at Side bytes, unlike the colour raster's MaxMapSize stride, so Fill
  // must have run on this document first.
  const std::uint8_t* alpha = Alpha.data() + std::size_t(y) * side;
  for (std::size_t x = 0; x < side; ++x, row += MapPixelBytes) {
    row[0] = RedOf(colors[x]);
    row[1] = GreenOf(colors[x]);
    row[2] = BlueOf(colors[x]);
    row[AlphaOffset] = alpha[x];
  }
}
