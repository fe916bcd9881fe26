/*
 * Converts between a packed RGBA buffer and the document's planes. The buffer holds side × side
 * pixels, row after row, each MapPixelBytes wide with alpha at offset 3. The colour raster is
 * row-major with a MaxMapSize stride. Heights are column-major: column x starts at x × MaxMapSize.
 * A level travels as 255 minus itself in alpha. MapToRgba writes colours by rows, then hands the
 * alpha to AlphaFromHeights by columns.
 */
#include "MapImage.h"

#include <cstring>

namespace {

constexpr std::uint8_t FullLevel = 255;
// Only the low 24 bits of each colour reach the raster.
constexpr TColor ColorMask = 0xFFFFFF;
constexpr int AlphaOffset = 3;

} // namespace

void ColorsFromRgba(TMapDocument& doc, const std::uint8_t* rgba, int side)
{
  for (int y = 0; y < side; ++y) {
    // The source is packed at `side` pixels a row while the raster keeps MaxMapSize entries a row.
    // For side 64, source row 1 starts 64 pixels in, and its raster row starts MaxMapSize entries
    // in.
    const std::uint8_t* src = rgba + std::size_t(y) * std::size_t(side) * MapPixelBytes;
    TColor* dst = doc.ColorRaster.data() + std::size_t(y) * MaxMapSize;
    for (int x = 0; x < side; ++x, src += MapPixelBytes)
      dst[x] = RGBColor(src[0], src[1], src[2]) & ColorMask;
  }
}

void HeightsFromAlpha(TMapDocument& doc, const std::uint8_t* rgba, int side)
{
  const std::size_t rowBytes = std::size_t(side) * MapPixelBytes;
  // Walks one document column while stepping a whole image row through the alpha bytes. Alpha 255
  // gives level 0, and alpha 0 gives level 255.
  for (int x = 0; x < side; ++x) {
    const std::uint8_t* src = rgba + std::size_t(x) * MapPixelBytes + AlphaOffset;
    std::uint8_t* column = doc.Heights.data() + std::size_t(x) * MaxMapSize;
    for (int y = 0; y < side; ++y, src += rowBytes)
      column[y] = std::uint8_t(FullLevel - *src);
  }
}

void AlphaFromHeights(const TMapDocument& doc, std::uint8_t* rgba, int side)
{
  const std::size_t rowBytes = std::size_t(side) * MapPixelBytes;
  // This is the inverse of HeightsFromAlpha. Only alpha bytes are touched, so the colour bytes
  // come from elsewhere.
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
  // The buffer starts zeroed. The loop below fills the colour bytes, and AlphaFromHeights then
  // fills each alpha byte.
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
  AlphaFromHeights(doc, rgba.data(), side);
  return rgba;
}
