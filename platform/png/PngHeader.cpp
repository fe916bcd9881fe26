/*
 * Parses and checks the 13-byte IHDR, and derives pixel and row sizes from it.
 */
#include "PngHeader.h"
#include "PngBytes.h"
#include "PngFault.h"

namespace {

// The raw colour-type byte is used here, so any byte other than 0, 2, 3, 4 or 6 is refused.
bool AllowedDepth(std::uint8_t type, std::uint8_t depth)
{
  switch (type) {
  case 0: return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
  case 3: return depth == 1 || depth == 2 || depth == 4 || depth == 8;
  case 2:
  case 4:
  case 6: return depth == 8 || depth == 16;
  default: return false;
  }
}

} // namespace

TPngHeader ParsePngHeader(const std::uint8_t* data, std::size_t length)
{
  // The order of the checks decides which fault is reported. A 14-byte header with compression 1
  // gives UnknownCompression, not HeaderWrongLength.
  if (length < PngHeaderLength)
    throw EPngError(TPngFault::HeaderCorrupt);
  TPngHeader h;
  h.Width = ReadBigEndian32(data);
  h.Height = ReadBigEndian32(data + 4);
  h.BitDepth = data[8];
  const std::uint8_t type = data[9];
  h.Compression = data[10];
  h.Filter = data[11];
  h.Interlace = data[12];
  if (h.Width > PngMaxSide || h.Height > PngMaxSide)
    throw EPngError(TPngFault::SizeTooLarge);
  if (h.Compression != 0)
    throw EPngError(TPngFault::UnknownCompression);
  if (h.Interlace != PngInterlaceNone && h.Interlace != PngInterlaceAdam7)
    throw EPngError(TPngFault::UnknownInterlace);
  if (length != PngHeaderLength)
    throw EPngError(TPngFault::HeaderWrongLength);
  if (h.Width == 0 || h.Height == 0)
    throw EPngError(TPngFault::ZeroSize);
  if (!AllowedDepth(type, h.BitDepth))
    throw EPngError(TPngFault::BadColorTypeDepth);
  if (h.Filter != 0)
    throw EPngError(TPngFault::UnknownFilterMethod);
  // The cast happens only after AllowedDepth has accepted the type, so ColorType always holds a
  // named value.
  h.ColorType = TPngColorType(type);
  return h;
}

int PngChannels(TPngColorType type)
{
  switch (type) {
  case TPngColorType::Grey: return 1;
  case TPngColorType::Rgb: return 3;
  case TPngColorType::Palette: return 1;
  case TPngColorType::GreyAlpha: return 2;
  case TPngColorType::Rgba: return 4;
  }
  return 1;
}

bool PngHasAlpha(TPngColorType type)
{
  return type == TPngColorType::GreyAlpha || type == TPngColorType::Rgba;
}

int PngBitsPerPixel(const TPngHeader& h)
{
  return PngChannels(h.ColorType) * h.BitDepth;
}

int PngFilterStride(const TPngHeader& h)
{
  const int bits = PngBitsPerPixel(h);
  // The stride is never below 1: 4-bit grey gives 1, and 16-bit RGBA gives 64 / 8 = 8.
  return bits < 8 ? 1 : bits / 8;
}

std::uint64_t PngRowBytes(const TPngHeader& h, std::uint32_t width)
{
  // The bits are rounded up to whole bytes: 10 pixels of 2-bit grey are 20 bits, giving 3 bytes.
  return (std::uint64_t(width) * std::uint64_t(PngBitsPerPixel(h)) + 7) / 8;
}
