/*
 * Turns a heightmap grid into one of three export formats, and turns a type mask into an RGBA PNG;
 * both PNG paths go through the same writer on each thread.
 */
#include "HeightmapEncode.h"
#include "PngWriter.h"

namespace {

constexpr int SampleBytes = 2;

std::string SampleBytesOf(const THeightGrid& grid, bool bigEndian)
{
  // Each 16-bit sample becomes two bytes in the order asked. For 0x1234, big-endian gives 0x12
  // 0x34 and little-endian gives 0x34 0x12.
  std::string out(grid.Samples.size() * SampleBytes, '\0');
  char* p = out.data();
  for (std::uint16_t v : grid.Samples) {
    const char high = char(v >> 8);
    const char low = char(v & 0xFF);
    *p++ = bigEndian ? high : low;
    *p++ = bigEndian ? low : high;
  }
  return out;
}

// Kept between exports, as the map save keeps its own: zlib's set-up costs as much as a small image.
TPngWriter& Writer()
{
  thread_local TPngWriter writer;
  return writer;
}

} // namespace

std::string EncodeHeightmap(const THeightGrid& grid, THeightmapFormat format)
{
  const auto side = std::uint32_t(grid.Side);
  switch (format) {
  case THeightmapFormat::Png16: return Writer().EncodeGrey16(grid.Samples.data(), side, side);
  case THeightmapFormat::Raw16: return SampleBytesOf(grid, false);
  case THeightmapFormat::Pgm:
    // The header gives the width, the height and maxval 65535, which makes readers take two bytes
    // per sample; the big-endian samples follow directly after it.
    return "P5\n" + std::to_string(side) + " " + std::to_string(side) + "\n65535\n" + SampleBytesOf(grid, true);
  }
  // Reached only for a value outside the three enumerators, which yields empty bytes.
  return {};
}

std::string EncodeTypeMask(const TMaskGrid& mask)
{
  return Writer().EncodeRgba(mask.Rgba.data(), std::uint32_t(mask.Side), std::uint32_t(mask.Side));
}
