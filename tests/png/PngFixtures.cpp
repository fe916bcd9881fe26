/*
 * Builds PNG datastreams byte by byte for tests, and runs libpng over in-memory buffers as a
 * reference reader and writer. Hand-made files are put together from the signature, from chunks
 * made by PngChunk (a big-endian length, the type, the data, and a CRC-32 over type and data) and
 * from zlib data made by ZlibCompress; WithoutChunks strips chunks out of such a file. The libpng
 * wrappers share the callbacks in the anonymous namespace. Reads come from a TReadState cursor,
 * writes append to a std::string, and every libpng error becomes a std::runtime_error.
 * LibpngDecodeRaw, LibpngDecode and LibpngEncode catch that exception, destroy their structs, and
 * then return nullopt or rethrow.
 */
#include "PngFixtures.h"

#include <png.h>
#include <zlib.h>

#include <cstring>
#include <stdexcept>

namespace {

// Cursor over the file being decoded; Pos counts the bytes already handed to libpng and stays at
// or below Data.size().
struct TReadState {
  std::string_view Data;
  std::size_t Pos = 0;
};

void ReadFromMemory(png_structp png, png_bytep out, png_size_t count)
{
  auto* state = static_cast<TReadState*>(png_get_io_ptr(png));
  // The check compares against the remaining bytes, so Pos + count is never computed and cannot
  // overflow. A short file raises a libpng error, which ThrowError turns into an exception.
  if (state->Data.size() - state->Pos < count)
    png_error(png, "read past end");
  std::memcpy(out, state->Data.data() + state->Pos, count);
  state->Pos += count;
}

void WriteToString(png_structp png, png_bytep data, png_size_t count)
{
  static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), count);
}

void FlushNothing(png_structp) {}

// Leaves libpng by throwing, since an error callback must not return; this message is what
// LibpngDecode reports through its error argument.
void ThrowError(png_structp, png_const_charp message)
{
  throw std::runtime_error(message);
}

void IgnoreWarning(png_structp, png_const_charp) {}

} // namespace

// Most significant byte first, as PNG stores multi-byte integers: 0x0000000D gives 00 00 00 0D.
std::string BigEndian32(std::uint32_t v)
{
  std::string s(4, '\0');
  s[0] = char(v >> 24);
  s[1] = char(v >> 16);
  s[2] = char(v >> 8);
  s[3] = char(v);
  return s;
}

std::string PngSignatureBytes()
{
  return std::string("\x89PNG\r\n\x1a\n", 8);
}

// Lays out one chunk: a four-byte length counting the data alone, then the type, the data, and a
// CRC-32 over type plus data. An empty IEND gives 12 bytes: length 0, the four type bytes, and
// their CRC.
std::string PngChunk(std::string_view type, std::string_view data)
{
  std::string typeAndData = std::string(type) + std::string(data);
  const uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(typeAndData.data()), uInt(typeAndData.size()));
  return BigEndian32(std::uint32_t(data.size())) + typeAndData + BigEndian32(std::uint32_t(crc));
}

// Thirteen bytes in IHDR field order. The last three parameters are stored as compression, filter,
// interlace, which is not the order in which they are passed.
std::string IhdrData(std::uint32_t width, std::uint32_t height, std::uint8_t depth, std::uint8_t colorType,
                     std::uint8_t interlace, std::uint8_t compression, std::uint8_t filter)
{
  return BigEndian32(width) + BigEndian32(height) + char(depth) + char(colorType) + char(compression) +
         char(filter) + char(interlace);
}

// Sizes the buffer with compressBound, then shrinks it to the length that compress2 reports back
// through size.
std::string ZlibCompress(std::string_view raw, int level)
{
  uLongf size = compressBound(uLong(raw.size()));
  std::string out(size, '\0');
  compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(raw.data()),
            uLong(raw.size()), level);
  out.resize(size);
  return out;
}

// Each row is a filter byte 0 (None) followed by four bytes per pixel, with rgba split high byte
// first: 0x11223344 gives 11 22 33 44. Depth 8 with colour type 6 is 8-bit RGBA, and all raw rows
// go into a single IDAT.
std::string SolidRgbaPng(std::uint32_t width, std::uint32_t height, std::uint32_t rgba)
{
  std::string row(1 + std::size_t(width) * 4, '\0');
  for (std::uint32_t x = 0; x < width; ++x) {
    row[1 + x * 4] = char(rgba >> 24);
    row[2 + x * 4] = char(rgba >> 16);
    row[3 + x * 4] = char(rgba >> 8);
    row[4 + x * 4] = char(rgba);
  }
  std::string raw;
  for (std::uint32_t y = 0; y < height; ++y)
    raw += row;
  return PngSignatureBytes() + PngChunk("IHDR", IhdrData(width, height, 8, 6)) +
         PngChunk("IDAT", ZlibCompress(raw)) + PngChunk("IEND", "");
}

// Keeps the 8-byte signature, then walks the chunks, each with 12 bytes of overhead. A length that
// runs past the end is clamped to what remains, so a chunk claiming 1000 bytes with 20 left is
// copied or dropped as those 20 bytes. A tail shorter than 12 bytes is appended unchanged.
std::string WithoutChunks(std::string_view file, std::string_view type)
{
  std::string out(file.substr(0, 8));
  std::size_t pos = 8;
  while (pos + 12 <= file.size()) {
    const auto* p = reinterpret_cast<const unsigned char*>(file.data() + pos);
    const std::size_t length = (std::size_t(p[0]) << 24) | (std::size_t(p[1]) << 16) | (std::size_t(p[2]) << 8) | p[3];
    const std::size_t total = std::min(file.size() - pos, length + 12);
    if (file.substr(pos + 4, 4) != type)
      out += file.substr(pos, total);
    pos += total;
  }
  out += file.substr(pos);
  return out;
}

std::optional<TRawImage> LibpngDecodeRaw(std::string_view file)
{
  // Only deinterlacing is requested, so 16-bit samples stay big-endian and sub-byte samples stay
  // packed. png_read_update_info must follow that request and come before png_get_rowbytes, so
  // that rowBytes matches the rows actually delivered.
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, ThrowError, IgnoreWarning);
  png_infop info = png_create_info_struct(png);
  TReadState state{file, 0};
  TRawImage image;
  try {
    png_set_read_fn(png, &state, ReadFromMemory);
    png_read_info(png, info);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    image.Width = png_get_image_width(png, info);
    image.Height = png_get_image_height(png, info);
    image.Depth = png_get_bit_depth(png, info);
    image.ColorType = png_get_color_type(png, info);
    const std::size_t rowBytes = png_get_rowbytes(png, info);
    image.Samples.resize(rowBytes * image.Height);
    // Row pointers lie rowBytes apart in one buffer, so Samples holds the rows back to back.
    std::vector<png_bytep> rows(image.Height);
    for (std::uint32_t y = 0; y < image.Height; ++y)
      rows[y] = image.Samples.data() + y * rowBytes;
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
  } catch (const std::exception&) {
    png_destroy_read_struct(&png, &info, nullptr);
    return std::nullopt;
  }
  png_destroy_read_struct(&png, &info, nullptr);
  return image;
}

std::optional<TOracleImage> LibpngDecode(std::string_view file, std::string* error)
{
  // Asks libpng for what our decoder delivers, 8-bit RGBA, and treats a CRC mismatch in any chunk,
  // critical or ancillary, as an error. Transforms are chosen from the header: 2-bit grey, for
  // example, is expanded to 8 bits, copied to RGB, then given a 0xFF alpha after each pixel, four
  // bytes in all.
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, ThrowError, IgnoreWarning);
  png_infop info = png_create_info_struct(png);
  TReadState state{file, 0};
  TOracleImage image;
  try {
    png_set_read_fn(png, &state, ReadFromMemory);
    png_set_crc_action(png, PNG_CRC_ERROR_QUIT, PNG_CRC_ERROR_QUIT);
    png_read_info(png, info);
    const int type = png_get_color_type(png, info);
    const int depth = png_get_bit_depth(png, info);
    if (depth == 16)
      png_set_strip_16(png);
    if (type == PNG_COLOR_TYPE_PALETTE)
      png_set_palette_to_rgb(png);
    if (type == PNG_COLOR_TYPE_GRAY && depth < 8)
      png_set_expand_gray_1_2_4_to_8(png);
    if (type == PNG_COLOR_TYPE_GRAY || type == PNG_COLOR_TYPE_GRAY_ALPHA)
      png_set_gray_to_rgb(png);
    if ((type & PNG_COLOR_MASK_ALPHA) == 0)
      png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    image.Width = png_get_image_width(png, info);
    image.Height = png_get_image_height(png, info);
    // A stride of Width * 4 holds because every path above ends at four 8-bit channels per pixel:
    // palette and grey gain RGB, and any type without alpha gets the filler.
    image.Rgba.resize(std::size_t(image.Width) * image.Height * 4);
    std::vector<png_bytep> rows(image.Height);
    for (std::uint32_t y = 0; y < image.Height; ++y)
      rows[y] = image.Rgba.data() + std::size_t(y) * image.Width * 4;
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
  } catch (const std::exception& e) {
    // The message is copied only when the caller passed a string.
    if (error)
      *error = e.what();
    png_destroy_read_struct(&png, &info, nullptr);
    return std::nullopt;
  }
  png_destroy_read_struct(&png, &info, nullptr);
  return image;
}

std::string LibpngEncode(std::uint32_t width, std::uint32_t height, int depth, int colorType, bool interlace,
                         int filter, const std::vector<std::vector<std::uint8_t>>& rows,
                         const std::vector<std::uint8_t>& palette, std::uint32_t gamma)
{
  std::string out;
  // Rows must be in the file's layout, one per image row, rowBytes each; libpng does the filtering
  // and compression.
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, ThrowError, IgnoreWarning);
  png_infop info = png_create_info_struct(png);
  try {
    png_set_write_fn(png, &out, WriteToString, FlushNothing);
    png_set_IHDR(png, info, width, height, depth, colorType,
                 interlace ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    // An empty palette writes no PLTE; otherwise every three bytes form one entry, so 768 bytes
    // give 256 entries.
    if (!palette.empty())
      png_set_PLTE(png, info, reinterpret_cast<png_const_colorp>(palette.data()), int(palette.size() / 3));
    // Zero means no gAMA chunk; any other value goes in as libpng's fixed point, 100000 per unit.
    if (gamma != 0)
      png_set_gAMA_fixed(png, info, png_fixed_point(gamma));
    // A filter of 0 to 4 picks None, Sub, Up, Average or Paeth for every row; a negative filter
    // lets libpng choose among all five for each row.
    const int filters[] = {PNG_FILTER_NONE, PNG_FILTER_SUB, PNG_FILTER_UP, PNG_FILTER_AVG, PNG_FILTER_PAETH};
    png_set_filter(png, 0, filter < 0 ? PNG_ALL_FILTERS : filters[filter]);
    png_write_info(png, info);
    std::vector<png_bytep> pointers;
    for (const auto& row : rows)
      pointers.push_back(const_cast<png_bytep>(row.data()));
    png_write_image(png, pointers.data());
    png_write_end(png, nullptr);
  } catch (...) {
    png_destroy_write_struct(&png, &info);
    throw;
  }
  png_destroy_write_struct(&png, &info);
  return out;
}

std::string LibpngEncodeMapLayout(const std::vector<std::uint8_t>& rgba, std::uint32_t side)
{
  std::string out;
  // Uses the map writer's settings so that its output can be compared byte for byte.
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, ThrowError, IgnoreWarning);
  png_infop info = png_create_info_struct(png);
  png_set_write_fn(png, &out, WriteToString, FlushNothing);
  png_set_IHDR(png, info, side, side, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_filter(png, 0, PNG_FILTER_SUB);
  png_set_compression_level(png, 7);
  png_set_compression_strategy(png, Z_DEFAULT_STRATEGY);
  // libpng emits an IDAT each time this buffer fills, so every IDAT but the last holds 65,535
  // bytes.
  png_set_compression_buffer_size(png, 65535);
  png_write_info(png, info);
  // Source rows are packed side * 4 bytes apart; libpng adds each row's Sub filter byte itself.
  for (std::uint32_t y = 0; y < side; ++y)
    png_write_row(png, rgba.data() + std::size_t(y) * side * 4);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}
