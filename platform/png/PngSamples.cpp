/*
 * Converts one unfiltered row to 8-bit RGBA: ExpandRowToRgba picks an expander by colour type,
 * which reads samples at the header's bit depth, maps colours through the map's gamma table or
 * palette, and writes four bytes a pixel. Depths below 8 are unpacked by PackedSample; at 16 bits
 * only each sample's first byte is read. PaletteIndicesValid lets a caller reject a row whose
 * indices reach past the palette before it is expanded.
 */
#include "PngSamples.h"

#include <cstring>

namespace {

constexpr std::uint8_t Opaque = 255;

// Sub-byte samples are packed from the high bits down.
inline unsigned PackedSample(const std::uint8_t* raw, std::uint32_t i, int depth)
{
  // Bit offset of sample i: for depth 2 and i = 5 it is 10, so the sample lies in byte 1 with
  // shift 8 - 2 - 2 = 4 and mask 3, taking that byte's bits 5 and 4.
  const std::uint32_t bit = i * std::uint32_t(depth);
  const unsigned shift = 8u - unsigned(depth) - (bit & 7u);
  return (raw[bit >> 3] >> shift) & ((1u << depth) - 1u);
}

inline void Put(std::uint8_t* out, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a)
{
  out[0] = r;
  out[1] = g;
  out[2] = b;
  out[3] = a;
}

void ExpandGrey(const TPngHeader& h, const TPngColorMap& m, const std::uint8_t* raw, std::uint32_t count,
                std::uint8_t* out)
{
  const int depth = h.BitDepth;
  // At 8 and 16 bits each sample starts on a byte; at 16 bits only the first, high byte is read.
  if (depth == 8 || depth == 16) {
    const std::size_t step = std::size_t(depth / 8);
    for (std::uint32_t i = 0; i < count; ++i, out += RgbaBytes) {
      const std::uint8_t v = m.Gamma[raw[i * step]];
      Put(out, v, v, v, Opaque);
    }
    return;
  }
  // Spreads a packed grey level over 0..255: depth 1 gives a scale of 255, 2 gives 85, 4 gives 17,
  // so each depth's top level becomes 255 before gamma.
  const unsigned scale = 255u / ((1u << depth) - 1u);
  for (std::uint32_t i = 0; i < count; ++i, out += RgbaBytes) {
    const std::uint8_t v = m.Gamma[PackedSample(raw, i, depth) * scale];
    Put(out, v, v, v, Opaque);
  }
}

void ExpandPalette(const TPngHeader& h, const TPngColorMap& m, const std::uint8_t* raw, std::uint32_t count,
                   std::uint8_t* out)
{
  for (std::uint32_t i = 0; i < count; ++i, out += RgbaBytes) {
    // The index is not checked here; ProcessRows runs PaletteIndicesValid on the row before
    // handing it on.
    const unsigned index = h.BitDepth == 8 ? raw[i] : PackedSample(raw, i, h.BitDepth);
    const std::uint8_t* e = &m.Palette[std::size_t(index) * 3];
    Put(out, e[0], e[1], e[2], Opaque);
  }
}

void ExpandRgb(const TPngHeader& h, const TPngColorMap& m, const std::uint8_t* raw, std::uint32_t count,
               std::uint8_t* out)
{
  const std::size_t step = h.BitDepth == 16 ? 2 : 1;
  const std::size_t pixel = 3 * step;
  for (std::uint32_t i = 0; i < count; ++i, out += RgbaBytes, raw += pixel)
    Put(out, m.Gamma[raw[0]], m.Gamma[raw[step]], m.Gamma[raw[2 * step]], Opaque);
}

void ExpandGreyAlpha(const TPngHeader& h, const TPngColorMap& m, const std::uint8_t* raw, std::uint32_t count,
                     std::uint8_t* out)
{
  const std::size_t step = h.BitDepth == 16 ? 2 : 1;
  const std::size_t pixel = 2 * step;
  for (std::uint32_t i = 0; i < count; ++i, out += RgbaBytes, raw += pixel) {
    // Gamma goes to the grey level only; alpha is the first byte of the alpha sample.
    const std::uint8_t v = m.Gamma[raw[0]];
    Put(out, v, v, v, raw[step]);
  }
}

void ExpandRgba(const TPngHeader& h, const TPngColorMap& m, const std::uint8_t* raw, std::uint32_t count,
                std::uint8_t* out)
{
  // 8-bit RGBA with no gamma already has the output layout, so the row is copied whole.
  if (h.BitDepth == 8 && !m.HasGamma) {
    std::memcpy(out, raw, std::size_t(count) * RgbaBytes);
    return;
  }
  const std::size_t step = h.BitDepth == 16 ? 2 : 1;
  const std::size_t pixel = 4 * step;
  for (std::uint32_t i = 0; i < count; ++i, out += RgbaBytes, raw += pixel)
    Put(out, m.Gamma[raw[0]], m.Gamma[raw[step]], m.Gamma[raw[2 * step]], raw[3 * step]);
}

} // namespace

void ExpandRowToRgba(const TPngHeader& h, const TPngColorMap& map, const std::uint8_t* raw,
                     std::uint32_t count, std::uint8_t* rgba)
{
  switch (h.ColorType) {
  case TPngColorType::Grey: ExpandGrey(h, map, raw, count, rgba); return;
  case TPngColorType::Rgb: ExpandRgb(h, map, raw, count, rgba); return;
  case TPngColorType::Palette: ExpandPalette(h, map, raw, count, rgba); return;
  case TPngColorType::GreyAlpha: ExpandGreyAlpha(h, map, raw, count, rgba); return;
  case TPngColorType::Rgba: ExpandRgba(h, map, raw, count, rgba); return;
  }
}

bool PaletteIndicesValid(const std::uint8_t* raw, std::uint32_t count, int depth, int paletteSize)
{
  // Every index the depth can encode fits once the palette has 2^depth entries, so the scan is
  // skipped: depth 4 with 16 entries returns at once.
  if (paletteSize >= (1 << depth))
    return true;
  if (depth == 8) {
    for (std::uint32_t i = 0; i < count; ++i)
      if (raw[i] >= paletteSize)
        return false;
    return true;
  }
  for (std::uint32_t i = 0; i < count; ++i)
    if (int(PackedSample(raw, i, depth)) >= paletteSize)
      return false;
  return true;
}
