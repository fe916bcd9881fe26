#include "PngWriter.h"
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

constexpr int WindowBits = 15;
constexpr int MemoryLevel = 8;
constexpr std::uint8_t BitDepth8 = 8;
constexpr std::size_t ChunkOverhead = 12;

} // namespace

void SubFilterRgbaRows(const std::uint8_t* rgba, std::uint32_t width, std::uint32_t height, std::uint8_t* out)
{
  const std::size_t rowBytes = std::size_t(width) * RgbaBytes;
  for (std::uint32_t y = 0; y < height; ++y) {
    const std::uint8_t* src = rgba + std::size_t(y) * rowBytes;
    *out++ = std::uint8_t(TPngFilter::Sub);
    std::uint32_t left = 0;
    for (std::size_t i = 0; i < rowBytes; i += RgbaBytes) {
      std::uint32_t cur;
      std::memcpy(&cur, src + i, RgbaBytes);
      // Byte-wise subtraction in four lanes at once, no borrow between lanes.
      const std::uint32_t diff = ((cur | 0x80808080u) - (left & 0x7F7F7F7Fu)) ^ ((cur ^ ~left) & 0x80808080u);
      std::memcpy(out + i, &diff, RgbaBytes);
      left = cur;
    }
    out += rowBytes;
  }
}

TPngWriter::TPngWriter()
{
  if (deflateInit2(&Stream, PngWriterLevel, Z_DEFLATED, WindowBits, MemoryLevel, Z_DEFAULT_STRATEGY) != Z_OK)
    throw std::bad_alloc();
}

TPngWriter::~TPngWriter()
{
  deflateEnd(&Stream);
}

void TPngWriter::Deflate()
{
  deflateReset(&Stream);
  const uLong bound = deflateBound(&Stream, uLong(Filtered.size()));
  if (Compressed.size() < bound)
    Compressed.resize(bound);
  Stream.next_in = Filtered.data();
  Stream.avail_in = uInt(Filtered.size());
  Stream.next_out = Compressed.data();
  Stream.avail_out = uInt(Compressed.size());
  if (deflate(&Stream, Z_FINISH) != Z_STREAM_END)
    throw std::runtime_error("The image could not be compressed.");
  CompressedBytes = Compressed.size() - Stream.avail_out;
}

void TPngWriter::AppendChunk(std::uint32_t type, const std::uint8_t* data, std::size_t length)
{
  std::uint8_t head[8];
  WriteBigEndian32(head, std::uint32_t(length));
  WriteBigEndian32(head + 4, type);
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
  Deflate();

  std::uint8_t header[PngHeaderLength];
  WriteBigEndian32(header, width);
  WriteBigEndian32(header + 4, height);
  header[8] = BitDepth8;
  header[9] = std::uint8_t(TPngColorType::Rgba);
  header[10] = 0;
  header[11] = 0;
  header[12] = PngInterlaceNone;

  const std::size_t idatCount = (CompressedBytes + PngWriterIdatBytes - 1) / PngWriterIdatBytes;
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
