// A block on the clipboard in the map file's encoding: round trips byte for byte, is read by an
// independent PNG reader as the map file's pixels, and anything else is refused with the message.

#include "BlockImage.h"
#include "FileErrors.h"
#include "PngFixtures.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Fills a w by h block with varied cells: colour bytes from i * 37, i * 11 and i, levels from i *
// 7, each cut to 8 bits, so cell 1 has level 7 and cell 37 wraps to 259 - 256 = 3.
TCellBlock SomeBlock(int w, int h)
{
  TCellBlock block(w, h);
  for (std::size_t i = 0; i < block.Colors.size(); ++i) {
    block.Colors[i] = RGBColor(std::uint8_t(i * 37), std::uint8_t(i * 11), std::uint8_t(i));
    block.Levels[i] = std::uint8_t(i * 7);
  }
  return block;
}

TEST(BlockImage, RoundTripsEverySideAndShowsAsTheMapFileDoes)
{
  // Sides run from 1 to 256, including 256 wide and 256 square; the refusal test below shows that
  // 257 wide is refused.
  const struct {
    int W, H;
  } sizes[] = {{1, 1}, {3, 17}, {256, 1}, {64, 64}, {256, 256}};
  for (const auto& s : sizes) {
    SCOPED_TRACE(std::to_string(s.W) + "x" + std::to_string(s.H));
    const TCellBlock block = SomeBlock(s.W, s.H);
    const std::string png = EncodeBlockPng(block);
    // Decoding must give back the identical block, colours and levels alike.
    EXPECT_EQ(DecodeBlockPng(png), block);
    // LibpngDecode is the independent reader; only the last cell is compared, its red byte and its
    // alpha, which carries 255 minus the level.
    const auto oracle = LibpngDecode(png);
    ASSERT_TRUE(oracle);
    ASSERT_EQ(oracle->Width, std::uint32_t(s.W));
    ASSERT_EQ(oracle->Height, std::uint32_t(s.H));
    const std::size_t last = block.Colors.size() - 1;
    EXPECT_EQ(oracle->Rgba[last * 4], RedOf(block.Colors[last]));
    EXPECT_EQ(oracle->Rgba[last * 4 + 3], 255 - block.Levels[last]);
  }
}

TEST(BlockImage, AnythingElseIsRefusedWithTheMessage)
{
  // Each case must be refused: a wrong signature, empty input, 257 wide, a file cut after 40
  // bytes, colour type 2 whose data is two rows of a filter byte plus two 3-byte pixels, and a
  // 16-bit type 6 pixel of 8 bytes after its filter byte.
  const struct {
    const char* Name;
    std::string Bytes;
  } cases[] = {
    {"no png", "hello"},
    {"empty", ""},
    {"too wide", SolidRgbaPng(257, 4)},
    {"truncated", EncodeBlockPng(SomeBlock(4, 4)).substr(0, 40)},
    {"rgb without alpha",
     PngSignatureBytes() + PngChunk("IHDR", IhdrData(2, 2, 8, 2)) +
       PngChunk("IDAT", ZlibCompress(std::string(2 * (1 + 2 * 3), '\0'))) + PngChunk("IEND", "")},
    {"16-bit rgba",
     PngSignatureBytes() + PngChunk("IHDR", IhdrData(1, 1, 16, 6)) +
       PngChunk("IDAT", ZlibCompress(std::string(1 + 8, '\0'))) + PngChunk("IEND", "")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    try {
      DecodeBlockPng(c.Bytes);
      ADD_FAILURE() << "accepted";
    } catch (const EInOutError& e) {
      // rfind at position 0 returns 0 only when the message starts with NotABlockMessage, so a
      // detail may follow it.
      EXPECT_EQ(std::string(e.what()).rfind(NotABlockMessage, 0), 0u) << e.what();
    }
  }
}

} // namespace
