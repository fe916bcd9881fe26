#pragma once
// The encoder: 8-bit truecolour with alpha (or 16-bit greyscale for heightmaps), every row filtered
// with Sub, zlib level 7 with the
// default window, memory level and strategy, IDAT chunks of 65,535 bytes with the remainder last,
// and the chunks IHDR, IDAT..., IEND and nothing else. One writer can encode many images; it keeps
// its buffers and its zlib stream between them.

#include "PngHeader.h"

#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

constexpr int PngWriterLevel = 7;
constexpr std::size_t PngWriterIdatBytes = 65535;

class TPngWriter {
public:
  TPngWriter();
  ~TPngWriter();
  TPngWriter(const TPngWriter&) = delete;
  TPngWriter& operator=(const TPngWriter&) = delete;

  // `rgba` holds width * height pixels, the top row first. The result lives until the next call.
  const std::string& EncodeRgba(const std::uint8_t* rgba, std::uint32_t width, std::uint32_t height);

  // The same, with each row's width * 4 bytes of R, G, B, A written by `fillRow(y, row)`.
  using TRowFiller = std::function<void(std::uint32_t y, std::uint8_t* row)>;
  const std::string& EncodeRows(std::uint32_t width, std::uint32_t height, const TRowFiller& fillRow);

  // A 16-bit greyscale image of width * height samples, the top row first.
  const std::string& EncodeGrey16(const std::uint16_t* samples, std::uint32_t width, std::uint32_t height);

private:
  const std::string& Finish(std::uint32_t width, std::uint32_t height, std::uint8_t depth, TPngColorType type);
  void Deflate();
  void AppendChunk(std::uint32_t type, const std::uint8_t* data, std::size_t length);

  z_stream Stream{};
  std::vector<std::uint8_t> Filtered;
  std::vector<std::uint8_t> Row;
  std::vector<std::uint8_t> Compressed;
  std::size_t CompressedBytes = 0;
  std::string Out;
};

// The scanlines as the writer hands them to zlib: filter-type byte Sub, then each byte less the byte
// one pixel to its left. `out` holds height * (1 + 4 * width) bytes.
void SubFilterRgbaRows(const std::uint8_t* rgba, std::uint32_t width, std::uint32_t height, std::uint8_t* out);
