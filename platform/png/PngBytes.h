#pragma once
// Big-endian integers as PNG stores them, and the chunk type codes the codec knows.

#include <cstdint>

constexpr std::uint32_t ReadBigEndian32(const std::uint8_t* p)
{
  return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) |
         std::uint32_t(p[3]);
}

inline void WriteBigEndian32(std::uint8_t* p, std::uint32_t v)
{
  p[0] = std::uint8_t(v >> 24);
  p[1] = std::uint8_t(v >> 16);
  p[2] = std::uint8_t(v >> 8);
  p[3] = std::uint8_t(v);
}

constexpr std::uint32_t ChunkCode(const char (&name)[5])
{
  return (std::uint32_t(std::uint8_t(name[0])) << 24) | (std::uint32_t(std::uint8_t(name[1])) << 16) |
         (std::uint32_t(std::uint8_t(name[2])) << 8) | std::uint32_t(std::uint8_t(name[3]));
}

constexpr std::uint32_t ChunkIHDR = ChunkCode("IHDR");
constexpr std::uint32_t ChunkPLTE = ChunkCode("PLTE");
constexpr std::uint32_t ChunkIDAT = ChunkCode("IDAT");
constexpr std::uint32_t ChunkIEND = ChunkCode("IEND");
constexpr std::uint32_t ChunkTRNS = ChunkCode("tRNS");
constexpr std::uint32_t ChunkGAMA = ChunkCode("gAMA");

constexpr std::uint8_t PngSignature[8] = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};
constexpr std::uint32_t PngMaxChunkLength = 0x7FFFFFFF;

// The first letter's case bit: upper case means a decoder must understand the chunk.
constexpr bool IsCriticalChunk(std::uint32_t type) { return (type & 0x20000000u) == 0; }
