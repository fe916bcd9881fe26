#pragma once
// Test helpers: hand-made PNG datastreams (chunks with their CRCs, zlib data) and libpng as the
// oracle that reads and writes the same images.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

std::string PngSignatureBytes();
std::string PngChunk(std::string_view type, std::string_view data);
std::string IhdrData(std::uint32_t width, std::uint32_t height, std::uint8_t depth, std::uint8_t colorType,
                     std::uint8_t interlace = 0, std::uint8_t compression = 0, std::uint8_t filter = 0);
std::string ZlibCompress(std::string_view raw, int level = 6);
std::string BigEndian32(std::uint32_t v);

// A plain 8-bit RGBA image of width x height, all pixels `rgba`, rows filtered with None.
std::string SolidRgbaPng(std::uint32_t width, std::uint32_t height, std::uint32_t rgba = 0x11223344);

// The file with every chunk of `type` left out.
std::string WithoutChunks(std::string_view file, std::string_view type);

struct TOracleImage {
  std::uint32_t Width = 0;
  std::uint32_t Height = 0;
  std::vector<std::uint8_t> Rgba; // 8-bit RGBA as our decoder gives it (no gamma, no tRNS)
};

// libpng's reading of the file, converted to what our decoder delivers; nullopt if libpng refuses.
std::optional<TOracleImage> LibpngDecode(std::string_view file, std::string* error = nullptr);

struct TRawImage {
  std::uint32_t Width = 0;
  std::uint32_t Height = 0;
  int Depth = 0;
  int ColorType = 0;
  std::vector<std::uint8_t> Samples; // the file's sample layout, 16-bit samples big-endian, no padding
};

// libpng's reading of the file's samples as stored (no transforms); nullopt if libpng refuses.
std::optional<TRawImage> LibpngDecodeRaw(std::string_view file);

// libpng's writing of raw sample rows (rowBytes each, the file's layout) with one filter for every
// row (or all filters when filter < 0), optionally interlaced, with a PLTE when given.
std::string LibpngEncode(std::uint32_t width, std::uint32_t height, int depth, int colorType, bool interlace,
                         int filter, const std::vector<std::vector<std::uint8_t>>& rows,
                         const std::vector<std::uint8_t>& palette = {}, std::uint32_t gamma = 0);

// libpng set to the map writer's choices: Sub, level 7, default strategy, 65,535-byte IDAT chunks.
std::string LibpngEncodeMapLayout(const std::vector<std::uint8_t>& rgba, std::uint32_t side);
