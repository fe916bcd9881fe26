#pragma once
// The image header (IHDR): its fields, the one function that checks them, and the row geometry
// that follows from them.

#include <cstddef>
#include <cstdint>

enum class TPngColorType : std::uint8_t { Grey = 0, Rgb = 2, Palette = 3, GreyAlpha = 4, Rgba = 6 };

struct TPngHeader {
  std::uint32_t Width = 0;
  std::uint32_t Height = 0;
  std::uint8_t BitDepth = 0;
  TPngColorType ColorType = TPngColorType::Grey;
  std::uint8_t Compression = 0;
  std::uint8_t Filter = 0;
  std::uint8_t Interlace = 0;
};

constexpr std::size_t PngHeaderLength = 13;
constexpr std::uint32_t PngMaxSide = 65535;
constexpr std::uint8_t PngInterlaceNone = 0;
constexpr std::uint8_t PngInterlaceAdam7 = 1;

// Checks the IHDR data and returns its fields; throws EPngError on the first fault.
TPngHeader ParsePngHeader(const std::uint8_t* data, std::size_t length);

int PngChannels(TPngColorType type);
bool PngHasAlpha(TPngColorType type);
// Bits per pixel, and the byte distance the filters look back (at least 1).
int PngBitsPerPixel(const TPngHeader& h);
int PngFilterStride(const TPngHeader& h);
// Bytes of one row of `width` pixels, without the filter-type byte.
std::uint64_t PngRowBytes(const TPngHeader& h, std::uint32_t width);
