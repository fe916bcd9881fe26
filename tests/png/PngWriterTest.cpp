/*
 * Checks TPngWriter against libpng in four ways. RGBA output must match libpng's byte for byte
 * under the same settings and must decode back to its input. The deflate stream must be split into
 * 65,535-byte IDAT chunks. 16-bit grey samples must read back exactly through libpng. One writer
 * is reused across images in each test, so any state left over from one encode would show in the
 * next.
 */
#include "PngFixtures.h"
#include "PngTestDecode.h"
#include "PngWriter.h"

#include <gtest/gtest.h>

#include <random>

namespace {

std::vector<std::uint8_t> TestImage(std::uint32_t side, bool noise)
{
  // Seeded with side, so each size gives the same image on every run. Painted pixels set only G
  // and A, leaving R and B at 0: at x 9, y 13, G is 113 + 2 = 115 and A is 255 - 117 = 138.
  std::mt19937 random(side);
  std::vector<std::uint8_t> rgba(std::size_t(side) * side * 4);
  for (std::uint32_t y = 0; y < side; ++y)
    for (std::uint32_t x = 0; x < side; ++x) {
      std::uint8_t* p = &rgba[(std::size_t(y) * side + x) * 4];
      if (noise) {
        for (int i = 0; i < 4; ++i)
          p[i] = std::uint8_t(random());
      } else {
        p[1] = std::uint8_t(113 + (x / 9 + y / 13) % 128);
        p[3] = std::uint8_t(255 - (x * y) % 200);
      }
    }
  return rgba;
}

TEST(PngWriter, WritesWhatLibpngWritesWithTheSameChoices)
{
  TPngWriter writer;
  for (std::uint32_t side : {64u, 128u, 256u})
    for (bool noise : {false, true}) {
      const auto rgba = TestImage(side, noise);
      const std::string ours = writer.EncodeRgba(rgba.data(), side, side);
      EXPECT_TRUE(ours == LibpngEncodeMapLayout(rgba, side)) << side << (noise ? " noise" : " painted");
      const TDecodeResult back = DecodeAll(ours);
      ASSERT_TRUE(back.Image) << back.Error;
      EXPECT_TRUE(back.Image->Rgba == rgba);
    }
}

TEST(PngWriter, CutsTheStreamIntoIdatChunksOf65535Bytes)
{
  TPngWriter writer;
  const auto rgba = TestImage(256, true);
  const std::string file = writer.EncodeRgba(rgba.data(), 256, 256);
  std::vector<std::size_t> idatLengths;
  std::string order;
  for (std::size_t pos = 8; pos + 12 <= file.size();) {
    const auto* p = reinterpret_cast<const unsigned char*>(file.data() + pos);
    const std::size_t length = (std::size_t(p[0]) << 24) | (std::size_t(p[1]) << 16) | (std::size_t(p[2]) << 8) | p[3];
    const std::string type = file.substr(pos + 4, 4);
    // A type is added to order only when it differs from the last one recorded, so a run of IDATs
    // shows as a single IDAT.
    if (order.empty() || order.substr(order.size() - 5, 4) != type)
      order += type + " ";
    if (type == "IDAT")
      idatLengths.push_back(length);
    pos += length + 12;
  }
  EXPECT_EQ(order, "IHDR IDAT IEND ");
  // 256 rows of 1 + 1024 bytes of noise make 262,400 raw bytes that hardly compress, so at least
  // four chunks are expected.
  ASSERT_GE(idatLengths.size(), 4u);
  for (std::size_t i = 0; i + 1 < idatLengths.size(); ++i)
    EXPECT_EQ(idatLengths[i], 65535u);
  EXPECT_GT(idatLengths.back(), 0u);
  EXPECT_LE(idatLengths.back(), 65535u);
}

TEST(PngWriter, WritesGrey16SamplesLibpngReadsBack)
{
  // Noise carries between the two bytes of a sample; the one writer also keeps RGBA output intact.
  std::mt19937 random(7);
  TPngWriter writer;
  for (std::uint32_t side : {1u, 65u, 257u}) {
    std::vector<std::uint16_t> samples(std::size_t(side) * side);
    for (std::uint16_t& v : samples)
      v = std::uint16_t(random());
    // Forces the largest value into the first sample, with both of its bytes at 0xFF.
    samples[0] = 0xFFFF;
    const auto decoded = LibpngDecodeRaw(writer.EncodeGrey16(samples.data(), side, side));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->Depth, 16);
    EXPECT_EQ(decoded->ColorType, 0);
    ASSERT_EQ(decoded->Samples.size(), samples.size() * 2);
    for (std::size_t i = 0; i < samples.size(); ++i)
      ASSERT_EQ(decoded->Samples[2 * i] << 8 | decoded->Samples[2 * i + 1], samples[i]) << side << " " << i;
  }
  const auto rgba = TestImage(64, true);
  const auto again = LibpngDecode(writer.EncodeRgba(rgba.data(), 64, 64));
  ASSERT_TRUE(again);
  EXPECT_EQ(again->Rgba, rgba);
}

} // namespace
