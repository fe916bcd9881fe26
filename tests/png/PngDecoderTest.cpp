/*
 * Tests the PNG decoder's parts: the gamma table, decoding through DecodeAll, the chunk list, the
 * budget for images that are not kept, the Adler-32 checksum and the file source's read errors.
 * Test files are built from pieces: signature, PngChunk frames around IHDR, IDAT and other data,
 * and zlib-compressed rows. Some cases encode with libpng and compare its decode with ours byte
 * for byte. Errors are checked either through the decode result's message or by catching EPngError
 * and EPngReadError with their fault and errno fields.
 */
#include "PngFixtures.h"
#include "PngAdler32.h"
#include "PngFault.h"
#include "PngGamma.h"
#include "PngSource.h"
#include "PngTestDecode.h"

#include <gtest/gtest.h>

#include <zlib.h>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <random>
#include <unistd.h>

namespace {

TEST(PngGamma, MapsAsTheFileAsks)
{
  // A stored value of 100000 lifts mid-tones: 128 becomes 186 and 64 becomes 136, while 0 and 255
  // stay.
  const TPngGammaTable strong = PngGammaTable(100000);
  EXPECT_EQ(strong[128], 186);
  EXPECT_EQ(strong[64], 136);
  EXPECT_EQ(strong[0], 0);
  EXPECT_EQ(strong[255], 255);
  // 45455 and 0 both give the identity table, so such files decode without any change of value.
  const TPngGammaTable neutral = PngGammaTable(45455);
  const TPngGammaTable none = PngGammaTable(0);
  for (int v = 0; v < 256; ++v) {
    EXPECT_EQ(neutral[std::size_t(v)], v);
    EXPECT_EQ(none[std::size_t(v)], v);
  }
}

TEST(PngDecoder, GammaLeavesAlphaAlone)
{
  const std::string file = PngSignatureBytes() + PngChunk("IHDR", IhdrData(1, 1, 8, 6)) +
                           PngChunk("gAMA", BigEndian32(100000)) +
                           PngChunk("IDAT", ZlibCompress(std::string("\0\x80\x40\x80\x80", 5))) +
                           PngChunk("IEND", "");
  const TDecodeResult r = DecodeAll(file);
  ASSERT_TRUE(r.Image) << r.Error;
  // The colour samples come out through the same table as above, 128 to 186 and 64 to 136, while
  // the fourth (alpha) sample is unchanged.
  EXPECT_EQ(r.Image->Rgba, (std::vector<std::uint8_t>{186, 136, 186, 0x80}));
}

TEST(PngDecoder, SixteenBitSamplesCountByTheirHighByte)
{
  const std::string raw("\0\x01\x02\x03\x04\x05\x06\x12\xAB", 9);
  const std::string file = PngSignatureBytes() + PngChunk("IHDR", IhdrData(1, 1, 16, 6)) +
                           PngChunk("IDAT", ZlibCompress(raw)) + PngChunk("IEND", "");
  const TDecodeResult r = DecodeAll(file);
  ASSERT_TRUE(r.Image) << r.Error;
  // Each output byte is the high byte of the matching 16-bit sample; the low bytes are dropped.
  EXPECT_EQ(r.Image->Rgba, (std::vector<std::uint8_t>{0x01, 0x03, 0x05, 0x12}));
}

// Images too large to inflate in one piece go through a window of rows; the result is the same.
TEST(PngDecoder, LargeImagesStreamThroughAWindow)
{
  std::mt19937 random(3);
  // Odd sizes over a thousand pixels make the image too large to inflate at once, so rows go
  // through the window, and the width does not divide evenly into it.
  const std::uint32_t w = 1301, h = 1207;
  for (int interlace = 0; interlace <= 1; ++interlace) {
    std::vector<std::vector<std::uint8_t>> rows(h, std::vector<std::uint8_t>(std::size_t(w) * 3));
    for (auto& row : rows)
      for (auto& b : row)
        b = std::uint8_t(random() % 7);
    const std::string file = LibpngEncode(w, h, 8, 2, interlace != 0, -1, rows);
    const auto oracle = LibpngDecode(file);
    ASSERT_TRUE(oracle);
    const TDecodeResult r = DecodeAll(file);
    ASSERT_TRUE(r.Image) << r.Error;
    // Both the plain and the interlaced encoding must match libpng's own decode.
    EXPECT_TRUE(r.Image->Rgba == oracle->Rgba) << "interlace " << interlace;
  }
}

TEST(PngDecoder, ListsTheChunksInFileOrder)
{
  const std::string file = PngSignatureBytes() + PngChunk("IHDR", IhdrData(1, 1, 8, 0)) +
                           PngChunk("tEXt", "a\0b") + PngChunk("IDAT", ZlibCompress(std::string(2, '\0'))) +
                           PngChunk("IEND", "") + "trailing bytes are never read";
  const TDecodeResult r = DecodeAll(file);
  ASSERT_TRUE(r.Image) << r.Error;
  std::string names;
  for (std::uint32_t type : r.Image->Info.ChunkTypes)
    names += PngChunkName(type) + " ";
  EXPECT_EQ(names, "IHDR tEXt IDAT IEND ");
}

// Long runs of empty IDAT chunks between and after the image data change nothing but the chunk
// list; one of them with a wrong CRC is still found.
TEST(PngDecoder, RunsOfEmptyImageDataChunks)
{
  constexpr int RunLength = 10000;
  std::string rows;
  for (int y = 0; y < 3; ++y)
    rows += std::string(1, '\0') + std::string(3 * 3, char(0x11 * (y + 1)));
  const std::string stream = ZlibCompress(rows);
  const std::string head = PngSignatureBytes() + PngChunk("IHDR", IhdrData(3, 3, 8, 2));
  std::string run;
  for (int i = 0; i < RunLength; ++i)
    run += PngChunk("IDAT", "");
  // The compressed stream is split after its fifth byte, with a run of empty IDAT chunks between
  // the halves and another after them.
  const std::string file = head + PngChunk("IDAT", stream.substr(0, 5)) + run + PngChunk("IDAT", stream.substr(5)) +
                           run + PngChunk("IEND", "");
  const TDecodeResult plain = DecodeAll(head + PngChunk("IDAT", stream) + PngChunk("IEND", ""));
  const TDecodeResult padded = DecodeAll(file);
  ASSERT_TRUE(padded.Image) << padded.Error;
  EXPECT_TRUE(padded.Image->Rgba == plain.Image->Rgba);
  // The list stops at MaxListedChunks, and since the cap is reached inside the runs, its last
  // entry is an IDAT.
  EXPECT_EQ(padded.Image->Info.ChunkTypes.size(), MaxListedChunks);
  EXPECT_EQ(PngChunkName(padded.Image->Info.ChunkTypes.back()), "IDAT");

  std::string broken = file;
  // A chunk is 12 bytes of framing plus its data: skip the first IDAT (12 + 5), then RunLength / 2
  // empty chunks of 12 bytes, then 11 bytes into the next empty one, which is the last byte of its
  // CRC.
  broken[head.size() + 12 + 5 + std::size_t(RunLength / 2) * 12 + 11] ^= 1;
  EXPECT_NE(DecodeAll(broken).Error.find("(crc error)"), std::string::npos) << DecodeAll(broken).Error;
}

} // namespace

namespace {

// An image nobody keeps is checked up to a budget; past it, the chunks alone, and whether the
// compressed bytes left could still hold the rows.
TEST(PngDecoder, UnkeptImagesAreCheckedUpToABudget)
{
  std::string raw;
  for (int y = 0; y < 400; ++y)
    raw += '\0' + std::string(400 * 4, char(y));
  const std::string stream = ZlibCompress(raw);
  const std::string head = PngSignatureBytes() + PngChunk("IHDR", IhdrData(400, 400, 8, 6));
  const std::string intact = head + PngChunk("IDAT", stream) + PngChunk("IEND", "");
  // A tiny stream for an image that needs 1 GB of data cannot hold the rows.
  const std::string hostile = PngSignatureBytes() + PngChunk("IHDR", IhdrData(65535, 4096, 8, 6)) +
                              PngChunk("IDAT", ZlibCompress(std::string(2000000, '\0')).substr(0, 1000)) + PngChunk("IEND", "");
  const auto decode = [](const std::string& file) {
    TPngMemorySource source({reinterpret_cast<const std::uint8_t*>(file.data()), file.size()});
    try {
      // The callback declines to keep the image, so the decoder only validates it, with a budget
      // of 10000.
      DecodePngImage(source, [](const TPngHeader&) { return false; }, 10000);
      return std::string("ok");
    } catch (const EPngError& e) {
      return std::string(e.what());
    }
  };
  EXPECT_EQ(decode(intact), "ok");
  EXPECT_EQ(decode(hostile), PngFaultMessage(TPngFault::MissingImageParts));
  // Faults in the chunks are still found past the budget.
  std::string badCrc = intact;
  // The IEND chunk is the final 12 bytes, so 13 from the end is the last CRC byte of the IDAT
  // chunk.
  badCrc[badCrc.size() - 13] ^= 1;
  EXPECT_EQ(decode(badCrc), PngFaultMessage(TPngFault::CrcError));
}

} // namespace

namespace {

TEST(PngAdler32, MatchesZlib)
{
  std::mt19937 random(11);
  std::string data(100000, '\0');
  for (char& c : data)
    c = char(random());
  // A long run of 0xFF bytes gives the largest sums per byte.
  data.replace(20000, 30000, 30000, '\xFF');
  for (std::size_t length : {0u, 1u, 15u, 16u, 17u, 5551u, 5552u, 5553u, 65536u, 100000u}) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(data.data());
    EXPECT_EQ(UpdateAdler32(Adler32Initial, bytes, length), adler32(1L, bytes, uInt(length))) << length;
    // The second check starts from a seed reduced modulo 65521, the Adler-32 modulus, and reads
    // from an offset of 3 for half the length.
    EXPECT_EQ(UpdateAdler32(0x12345678u % 65521u, bytes + 3, length / 2),
              adler32(0x12345678u % 65521u, bytes + 3, uInt(length / 2))) << length;
  }
}

} // namespace

namespace {

// A read that fails is the system's error, not the datastream's: EIO must not read as a file that
// ends early, while a file shorter than its size said does end early.
TEST(PngFileSource, AFailedReadCarriesItsErrnoAndAShortFileEndsEarly)
{
  FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  ASSERT_EQ(::write(::fileno(file), "0123456789", 10), 10);
  const std::string self = "/proc/self/fd/" + std::to_string(::fileno(file));
  // Reopening the temporary file write-only through /proc gives a descriptor that cannot be read,
  // so View fails with EBADF.
  const int writeOnly = ::open(self.c_str(), O_WRONLY | O_CLOEXEC);
  ASSERT_GE(writeOnly, 0);
  TPngFileSource unreadable(writeOnly, 10);
  try {
    unreadable.View(0, 4);
    ADD_FAILURE() << "a failed read gave bytes";
  } catch (const EPngReadError& e) {
    EXPECT_EQ(e.Error, EBADF);
  }
  ::close(writeOnly);

  // The source is told the file has 20 bytes, though only 10 were written.
  TPngFileSource longerThanTheFile(::fileno(file), 20);
  EXPECT_EQ(longerThanTheFile.View(0, 4).size(), 4u);
  try {
    // Bytes 8 to 11 run past the real end at 10, so the read reports UnexpectedEnd rather than a
    // system error.
    longerThanTheFile.View(8, 4);
    ADD_FAILURE() << "bytes past the end";
  } catch (const EPngError& e) {
    EXPECT_EQ(e.Fault, TPngFault::UnexpectedEnd);
  }
  std::fclose(file);
}

} // namespace
