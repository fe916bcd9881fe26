/*
 * Encodes an image in memory: rows are Sub-filtered into Filtered, deflated raw into Compressed
 * with the zlib header and Adler-32 added by hand, then wrapped as signature, IHDR, IDAT chunks
 * and IEND in Out. Each Encode call fills Filtered and ends in Finish, so the buffers and the zlib
 * stream are reused and only grow.
 */
#include "PngWriter.h"
#include "PngAdler32.h"
#include "PngBytes.h"
#include "PngHeader.h"
#include "PngSamples.h"
#include "PngUnfilter.h"

#include <climits>
#include <algorithm>
#include <cstring>
#include <new>
#include <stdexcept>

namespace {

// Raw deflate, with the zlib header and Adler-32 written here: zlib sums the input a byte at a
// time. The header is what zlib writes for level 7 with a 32 KB window.
constexpr int RawWindowBits = -15;
constexpr std::uint8_t ZlibHeader[2] = {0x78, 0xDA};
// Two header bytes before the deflate data and four of Adler-32 after it.
constexpr std::size_t ZlibFraming = sizeof ZlibHeader + 4;
constexpr int MemoryLevel = 8;
constexpr std::uint8_t BitDepth8 = 8;
constexpr std::uint8_t BitDepth16 = 16;
constexpr std::size_t Grey16Bytes = 2;
// Length, type and CRC, four bytes each.
constexpr std::size_t ChunkOverhead = 12;

} // namespace

namespace {

void SubFilterRow(const std::uint8_t* src, std::size_t rowBytes, std::uint8_t* out)
{
  *out++ = std::uint8_t(TPngFilter::Sub);
  std::uint32_t left = 0;
  for (std::size_t i = 0; i < rowBytes; i += RgbaBytes) {
    std::uint32_t cur;
    std::memcpy(&cur, src + i, RgbaBytes);
    // Byte-wise subtraction in four lanes at once, no borrow between lanes.
    const std::uint32_t diff = ((cur | 0x80808080u) - (left & 0x7F7F7F7Fu)) ^ ((cur ^ ~left) & 0x80808080u);
    std::memcpy(out + i, &diff, RgbaBytes);
    // Each pixel is filtered against its unfiltered left neighbour, the first against zero.
    left = cur;
  }
}

} // namespace

void SubFilterRgbaRows(const std::uint8_t* rgba, std::uint32_t width, std::uint32_t height, std::uint8_t* out)
{
  const std::size_t rowBytes = std::size_t(width) * RgbaBytes;
  for (std::uint32_t y = 0; y < height; ++y)
    SubFilterRow(rgba + std::size_t(y) * rowBytes, rowBytes, out + std::size_t(y) * (rowBytes + 1));
}

TPngWriter::TPngWriter()
{
  // A failed init is reported as out of memory.
  if (deflateInit2(&Stream, PngWriterLevel, Z_DEFLATED, RawWindowBits, MemoryLevel, Z_DEFAULT_STRATEGY) != Z_OK)
    throw std::bad_alloc();
}

TPngWriter::~TPngWriter()
{
  deflateEnd(&Stream);
}

void TPngWriter::Deflate()
{
  // Reset keeps the allocated state, so one stream serves every image.
  deflateReset(&Stream);
  // With deflateBound bytes of room one Z_FINISH call completes the stream; the framing is added
  // on top.
  const uLong bound = deflateBound(&Stream, uLong(Filtered.size())) + ZlibFraming;
  if (Compressed.size() < bound)
    Compressed.resize(bound);
  std::memcpy(Compressed.data(), ZlibHeader, sizeof ZlibHeader);
  Stream.next_in = Filtered.data();
  Stream.avail_in = uInt(Filtered.size());
  Stream.next_out = Compressed.data() + sizeof ZlibHeader;
  // Six bytes are kept back for the header and the Adler-32 trailer.
  Stream.avail_out = uInt(Compressed.size() - ZlibFraming);
  if (deflate(&Stream, Z_FINISH) != Z_STREAM_END)
    throw std::runtime_error("The image could not be compressed.");
  // Header plus deflate output: the buffer size less the trailer's four bytes less the unused
  // room.
  CompressedBytes = Compressed.size() - 4 - Stream.avail_out;
  WriteBigEndian32(Compressed.data() + CompressedBytes,
                   UpdateAdler32(Adler32Initial, Filtered.data(), Filtered.size()));
  CompressedBytes += 4;
}

void TPngWriter::AppendChunk(std::uint32_t type, const std::uint8_t* data, std::size_t length)
{
  std::uint8_t head[8];
  WriteBigEndian32(head, std::uint32_t(length));
  WriteBigEndian32(head + 4, type);
  // The CRC covers type and data, not the length.
  uLong crc = crc32(0L, head + 4, 4);
  if (length > 0)
    crc = crc32(crc, data, uInt(length));
  std::uint8_t tail[4];
  WriteBigEndian32(tail, std::uint32_t(crc));
  Out.append(reinterpret_cast<const char*>(head), sizeof head);
  Out.append(reinterpret_cast<const char*>(data), length);
  Out.append(reinterpret_cast<const char*>(tail), sizeof tail);
}

const std::string& TPngWriter::EncodeRgba(const std::uint8_t* rgba, std::uint32_t width, std::uint32_t height)
{
  Filtered.resize(std::size_t(height) * (1 + std::size_t(width) * RgbaBytes));
  SubFilterRgbaRows(rgba, width, height, Filtered.data());
  return Finish(width, height, BitDepth8, TPngColorType::Rgba);
}

const std::string& TPngWriter::EncodeRows(std::uint32_t width, std::uint32_t height, const TRowFiller& fillRow)
{
  const std::size_t rowBytes = std::size_t(width) * RgbaBytes;
  Filtered.resize(std::size_t(height) * (1 + rowBytes));
  Row.resize(rowBytes);
  for (std::uint32_t y = 0; y < height; ++y) {
    // Rows are asked for from top to bottom into one reused row buffer, so the whole image need
    // never be in memory.
    fillRow(y, Row.data());
    SubFilterRow(Row.data(), rowBytes, Filtered.data() + std::size_t(y) * (rowBytes + 1));
  }
  return Finish(width, height, BitDepth8, TPngColorType::Rgba);
}

const std::string& TPngWriter::EncodeGrey16(const std::uint16_t* samples, std::uint32_t width, std::uint32_t height)
{
  const std::size_t rowBytes = std::size_t(width) * Grey16Bytes;
  Filtered.resize(std::size_t(height) * (1 + rowBytes));
  std::uint8_t* out = Filtered.data();
  for (std::uint32_t y = 0; y < height; ++y) {
    *out++ = std::uint8_t(TPngFilter::Sub);
    std::uint16_t left = 0;
    for (std::uint32_t x = 0; x < width; ++x, out += Grey16Bytes) {
      const std::uint16_t cur = *samples++;
      // Sub works on bytes: each byte of the big-endian sample less the same byte of its left neighbour.
      out[0] = std::uint8_t((cur >> 8) - (left >> 8));
      out[1] = std::uint8_t(cur - left);
      left = cur;
    }
  }
  return Finish(width, height, BitDepth16, TPngColorType::Grey);
}

const std::string& TPngWriter::Finish(std::uint32_t width, std::uint32_t height, std::uint8_t depth,
                                      TPngColorType type)
{
  Deflate();

  std::uint8_t header[PngHeaderLength];
  WriteBigEndian32(header, width);
  WriteBigEndian32(header + 4, height);
  header[8] = depth;
  header[9] = std::uint8_t(type);
  header[10] = 0;
  header[11] = 0;
  header[12] = PngInterlaceNone;

  // Rounds up: 140,000 compressed bytes give chunks of 65,535, 65,535 and 8,930.
  const std::size_t idatCount = (CompressedBytes + PngWriterIdatBytes - 1) / PngWriterIdatBytes;
  // Out is cleared, so the previous result ends here.
  Out.clear();
  Out.reserve(sizeof PngSignature + 3 * ChunkOverhead + PngHeaderLength + CompressedBytes +
              idatCount * ChunkOverhead);
  Out.append(reinterpret_cast<const char*>(PngSignature), sizeof PngSignature);
  AppendChunk(ChunkIHDR, header, sizeof header);
  for (std::size_t pos = 0; pos < CompressedBytes; pos += PngWriterIdatBytes)
    AppendChunk(ChunkIDAT, Compressed.data() + pos, std::min(PngWriterIdatBytes, CompressedBytes - pos));
  AppendChunk(ChunkIEND, nullptr, 0);
  return Out;
}
