/*
 * Exercises saving and loading map files: SaveMapFile and EncodeMapFile write a square RGBA PNG
 * whose alpha is 255 minus each cell's level, and LoadMapFile or LoadMapBytes read one back into a
 * TMapDocument and tell the overview which size entry to select. Loaded files are compared with
 * libpng's reading of them, through LibpngDecode, for every colour type, depth and interlace. A
 * refused load must throw with the exact message and leave document and overview untouched; a
 * refused save must throw EFCreateError and leave the disk as it was. Each test works in the
 * scratch folder Dir.
 */
#include "DocumentOverview.h"
#include "MapFile.h"
#include "PngFault.h"
#include "PngFixtures.h"
#include "ScratchDir.h"
#include "NonRegularFiles.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <random>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Colours handed to each TDocumentOverview; FaceColor is also what a load puts in cells outside a
// smaller map, as the size test checks.
constexpr TColor FaceColor = 0xF0F0F0;
constexpr TColor CurrentColor = RGBColor(0, 200, 0);

// Tests here share the scratch folder Dir from ScratchDirTest and the Paint helper.
class MapFileTest : public ScratchDirTest {
protected:
  // A map with every kind of cell the program paints: levels 0, 100, 255 and white erased cells.
  static void Paint(TMapDocument& doc, int index)
  {
    // The size index is set first because the loops below run to the MapSize it gives.
    doc.SetMapSizeIndex(index);
    for (int x = 0; x < doc.MapSize; ++x)
      for (int y = 0; y < doc.MapSize; ++y) {
        // The pick cycles through five cell kinds; for example (0, 0) gives 0, (1, 0) gives 7 % 5
        // = 2 and (8, 0) gives 56 % 5 = 1, the cells whose alpha the first test checks.
        const int pick = (x * 7 + y * 3) % 5;
        const int levels[] = {0, 100, 255, 17, 0};
        const TColor colors[] = {RGBColor(0, 0, 240), RGBColor(0, 190, 0), RGBColor(113, 0, 0), ColorWhite,
                                 ColorBlack};
        doc.SetHeight(x, y, levels[pick]);
        doc.SetCellColor(x, y, colors[pick]);
      }
  }

};

TEST_F(MapFileTest, SavedMapsLoadBackCellForCell)
{
  // Every size index is saved and loaded, and the overview must select the same index.
  for (int index = 0; index < MapSizeCount; ++index) {
    TMapDocument saved;
    Paint(saved, index);
    const fs::path path = Dir / "map.png";
    SaveMapFile(saved, path.string());

    TMapDocument loaded;
    // Heights start at 42, a level Paint never uses, so a cell the load did not write shows as a
    // mismatch.
    loaded.Heights.fill(42);
    TDocumentOverview overview(loaded, CurrentColor, FaceColor);
    ASSERT_TRUE(LoadMapFile(loaded, overview, path.string()));
    EXPECT_EQ(overview.SelectedIndex, index);
    EXPECT_EQ(loaded.MapSize, saved.MapSize);
    for (int x = 0; x < saved.MapSize; ++x)
      for (int y = 0; y < saved.MapSize; ++y) {
        ASSERT_EQ(loaded.GetCellColor(x, y), saved.GetCellColor(x, y)) << x << "," << y;
        ASSERT_EQ(loaded.GetHeight(x, y), saved.GetHeight(x, y)) << x << "," << y;
      }
    // The file carries 255 - level as alpha: level 0 -> 255, 100 -> 155, 255 -> 0.
    const auto decoded = LibpngDecode(ReadFile(path));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->Rgba[3], 255);      // cell (0, 0): level 0
    EXPECT_EQ(decoded->Rgba[4 + 3], 0);    // cell (1, 0): pick 2, level 255
    EXPECT_EQ(decoded->Rgba[8 * 4 + 3], 155); // cell (8, 0): pick 1, level 100
  }
}

// Files too large to read whole are decoded through a window: the same map comes out.
TEST_F(MapFileTest, LargeFilesAreReadInWindows)
{
  TMapDocument saved;
  Paint(saved, 2);
  const std::string bytes(EncodeMapFile(saved));
  // The first 33 bytes are the signature (8) and the IHDR chunk (25), so a zTXt chunk of 17 << 20
  // = 17825792 zero bytes goes right after the header and pushes the file past 17 MiB.
  const std::string padded = bytes.substr(0, 33) + PngChunk("zTXt", std::string(17 << 20, '\0')) + bytes.substr(33);
  WriteFile(Dir / "big.png", padded);
  TMapDocument loaded;
  TDocumentOverview overview(loaded, CurrentColor, FaceColor);
  ASSERT_TRUE(LoadMapFile(loaded, overview, (Dir / "big.png").string()));
  // The whole Heights and ColorRaster arrays must equal the saved ones.
  EXPECT_TRUE(loaded.Heights == saved.Heights);
  EXPECT_TRUE(loaded.ColorRaster == saved.ColorRaster);
}

TEST_F(MapFileTest, FileLayoutIsExactlyHeaderDataEnd)
{
  // The exact 25-byte IHDR chunk expected for each size index, CRC included.
  const std::pair<int, std::string> headers[] = {
    {0, std::string("\x00\x00\x00\x0D" "IHDR" "\x00\x00\x00\x40\x00\x00\x00\x40\x08\x06\x00\x00\x00\xAA\x69\x71\xDE", 25)},
    {1, std::string("\x00\x00\x00\x0D" "IHDR" "\x00\x00\x00\x80\x00\x00\x00\x80\x08\x06\x00\x00\x00\xC3\x3E\x61\xCB", 25)},
    {2, std::string("\x00\x00\x00\x0D" "IHDR" "\x00\x00\x01\x00\x00\x00\x01\x00\x08\x06\x00\x00\x00\x5C\x72\xA8\x66", 25)},
  };
  // The IEND chunk is always the same 12 bytes.
  const std::string iend("\x00\x00\x00\x00" "IEND" "\xAE\x42\x60\x82", 12);
  for (const auto& [index, ihdr] : headers) {
    TMapDocument doc;
    Paint(doc, index);
    const std::string bytes(EncodeMapFile(doc));
    EXPECT_EQ(bytes.substr(0, 8), PngSignatureBytes());
    EXPECT_EQ(bytes.substr(8, 25), ihdr) << index;
    EXPECT_EQ(bytes.substr(bytes.size() - 12), iend);
    // Stripping every IHDR, IDAT and IEND chunk must leave only the signature, so the encoder
    // writes no other chunk type.
    EXPECT_EQ(WithoutChunks(WithoutChunks(WithoutChunks(bytes, "IHDR"), "IDAT"), "IEND"), PngSignatureBytes());
  }
}

TEST_F(MapFileTest, SmallerMapReplacesTheSquareAndKeepsOldHeightsOutside)
{
  TMapDocument doc;
  TDocumentOverview overview(doc, CurrentColor, FaceColor);
  Paint(doc, 2);
  // Copied before the load so the heights outside the new square can be compared with what was
  // there.
  const auto oldHeights = doc.Heights;

  TMapDocument small;
  Paint(small, 0);
  // A map of side 64 is loaded over a painted larger one.
  ASSERT_TRUE(LoadMapBytes(doc, overview, EncodeMapFile(small)));
  EXPECT_EQ(doc.MapSize, 64);
  EXPECT_EQ(doc.MapSizeIndex, 0);
  EXPECT_EQ(overview.SelectedIndex, 0);
  // Cells outside the new square take FaceColor, from the first column past it at x = 64 to the
  // far corner (255, 255).
  EXPECT_EQ(doc.GetCellColor(64, 0), FaceColor);
  EXPECT_EQ(doc.GetCellColor(255, 255), FaceColor);
  // The old heights are read at x * 256 + y, so (64, 0) is entry 16384; heights outside the square
  // stay as they were.
  EXPECT_EQ(doc.GetHeight(64, 0), oldHeights[64 * 256]);
  EXPECT_EQ(doc.GetHeight(200, 200), oldHeights[200 * 256 + 200]);
  // Inside the square the heights are the loaded map's.
  EXPECT_EQ(doc.GetHeight(63, 63), small.GetHeight(63, 63));
}

// One colour-type case: a PNG and the colour and level expected at cell (0, 0).
struct TColourCase {
  const char* Name;
  std::string File;
  TColor Color00;
  int Level00;
};

// Builds a side by side PNG of the given depth and colour type with every row the same,
// extraChunks placed between IHDR and IDAT where a PLTE or gAMA must go.
std::string OnePixelPng(std::uint32_t side, int depth, int type, const std::string& firstRow,
                        const std::string& extraChunks = "")
{
  // Every row equal to `firstRow` (filter byte included).
  std::string raw;
  for (std::uint32_t y = 0; y < side; ++y)
    raw += firstRow;
  return PngSignatureBytes() + PngChunk("IHDR", IhdrData(side, side, std::uint8_t(depth), std::uint8_t(type))) +
         extraChunks + PngChunk("IDAT", ZlibCompress(raw)) + PngChunk("IEND", "");
}

TEST_F(MapFileTest, EveryColourTypeGivesColoursAndLevels)
{
  // A two-entry palette; the indexed case uses index 1, the second entry.
  const std::string palette = PngChunk("PLTE", std::string("\x0A\x14\x1E\xC8\x00\x64", 6));
  // Where the format has no alpha the level is 0; the 16-bit case takes 255 - 0x12 = 237 from the
  // alpha's high byte, grey with alpha has alpha 0x40 and so level 255 - 64 = 191, and under gAMA
  // the alpha 0x9B = 155 still gives level 100 while the colour bytes change.
  const std::vector<TColourCase> cases = {
    {"truecolour without alpha: level 0", OnePixelPng(64, 8, 2, '\0' + std::string(64 * 3, '\x50')),
     RGBColor(0x50, 0x50, 0x50), 0},
    {"grey: grey cells of level 0", OnePixelPng(64, 8, 0, '\0' + std::string(64, '\x33')), RGBColor(0x33, 0x33, 0x33), 0},
    {"1-bit grey: white", OnePixelPng(64, 1, 0, '\0' + std::string(8, '\x80')), ColorWhite, 0},
    {"indexed: palette colour and level 0", OnePixelPng(64, 8, 3, '\0' + std::string(64, '\x01'), palette),
     RGBColor(200, 0, 100), 0},
    {"alpha 0 keeps its colour, level 255", OnePixelPng(64, 8, 6, '\0' + std::string(64 * 4, '\0').replace(0, 4, "\x0A\x14\x1E\x00", 4)),
     RGBColor(10, 20, 30), 255},
    {"16-bit alpha 12AB: level 237",
     OnePixelPng(64, 16, 6, '\0' + std::string(64 * 8, '\0').replace(0, 8, "\x01\x00\x02\x00\x03\x00\x12\xAB", 8)),
     RGBColor(1, 2, 3), 237},
    {"grey with alpha", OnePixelPng(64, 8, 4, '\0' + std::string(128, '\x40')), RGBColor(0x40, 0x40, 0x40), 255 - 0x40},
    {"gAMA 100000 maps colours, not levels",
     OnePixelPng(64, 8, 6, '\0' + std::string(64 * 4, '\0').replace(0, 4, "\x80\x40\x80\x9B", 4),
                 PngChunk("gAMA", BigEndian32(100000))),
     RGBColor(186, 136, 186), 100},
  };
  for (const TColourCase& c : cases) {
    TMapDocument doc;
    // Heights start at 99 so even an expected level 0 must be written by the load.
    doc.Heights.fill(99);
    TDocumentOverview overview(doc, CurrentColor, FaceColor);
    ASSERT_NO_THROW(LoadMapBytes(doc, overview, c.File)) << c.Name;
    EXPECT_EQ(doc.GetCellColor(0, 0), c.Color00) << c.Name;
    EXPECT_EQ(doc.GetHeight(0, 0), c.Level00) << c.Name;
  }
}

TEST_F(MapFileTest, InterlacedFileGivesTheSameMap)
{
  TMapDocument doc;
  Paint(doc, 1);
  const std::string plain(EncodeMapFile(doc));
  const auto pixels = LibpngDecode(plain);
  ASSERT_TRUE(pixels);
  // libpng's decode of the plain file gives 128 rows of 128 RGBA pixels, 512 bytes each, which are
  // then written again interlaced.
  std::vector<std::vector<std::uint8_t>> rows;
  for (int y = 0; y < 128; ++y)
    rows.emplace_back(pixels->Rgba.begin() + y * 512, pixels->Rgba.begin() + (y + 1) * 512);
  const std::string interlaced = LibpngEncode(128, 128, 8, 6, true, -1, rows);

  TMapDocument a, b;
  TDocumentOverview oa(a, CurrentColor, FaceColor), ob(b, CurrentColor, FaceColor);
  ASSERT_TRUE(LoadMapBytes(a, oa, plain));
  ASSERT_TRUE(LoadMapBytes(b, ob, interlaced));
  // Both loads must give identical rasters and heights.
  EXPECT_TRUE(a.ColorRaster == b.ColorRaster);
  EXPECT_TRUE(a.Heights == b.Heights);
}

// Every colour type, bit depth and interlace at a map size: the cells are libpng's colours, and
// the levels 255 - alpha where the image has alpha and 0 elsewhere (indexed images included).
TEST_F(MapFileTest, MapsOfEveryFormatLoadAsLibpngReadsThem)
{
  // Each pair is a colour type and bit depth; the list holds every combination the PNG standard
  // allows.
  const std::pair<int, int> formats[] = {{0, 1}, {0, 2}, {0, 4}, {0, 8}, {0, 16}, {2, 8}, {2, 16}, {3, 1},
                                         {3, 2}, {3, 4}, {3, 8}, {4, 8}, {4, 16}, {6, 8}, {6, 16}};
  // A fixed seed makes the random pixels the same on every run.
  std::mt19937 random(9);
  for (const auto& [type, depth] : formats)
    for (bool interlace : {false, true}) {
      // Samples per pixel: 3 for RGB, 2 for grey with alpha, 4 for RGBA, otherwise 1.
      const int channels = type == 2 ? 3 : type == 4 ? 2 : type == 6 ? 4 : 1;
      // Bytes per row rounded up: grey at depth 1 needs (64 + 7) / 8 = 8, RGBA at depth 16 needs
      // 512.
      const std::size_t rowBytes = (std::size_t(64) * channels * depth + 7) / 8;
      std::vector<std::vector<std::uint8_t>> rows(64, std::vector<std::uint8_t>(rowBytes));
      for (auto& row : rows)
        for (auto& b : row)
          b = std::uint8_t(random());
      // 3 << depth bytes hold 2^depth entries, one for every index the depth can encode, so random
      // indices always land in the palette; other types get none.
      std::vector<std::uint8_t> palette(type == 3 ? (3u << depth) : 0u);
      for (auto& b : palette)
        b = std::uint8_t(random());
      const std::string file = LibpngEncode(64, 64, depth, type, interlace, -1, rows, palette);
      const auto oracle = LibpngDecode(file);
      ASSERT_TRUE(oracle);
      TMapDocument doc;
      doc.Heights.fill(77);
      TDocumentOverview overview(doc, CurrentColor, FaceColor);
      ASSERT_NO_THROW(LoadMapBytes(doc, overview, file)) << type << "/" << depth;
      for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
          // libpng's RGBA expansion of the same file is the reference for colour and alpha; where
          // the image has no alpha the expected level is 0, so the reader's alpha there must be
          // 255.
          const std::uint8_t* p = &oracle->Rgba[std::size_t(y * 64 + x) * 4];
          ASSERT_EQ(doc.GetCellColor(x, y), RGBColor(p[0], p[1], p[2])) << type << "/" << depth << " " << x << "," << y;
          ASSERT_EQ(doc.GetHeight(x, y), 255 - p[3]) << type << "/" << depth << " " << x << "," << y;
        }
    }
}

// An overview that must not be touched by a refused load.
class TUntouchableOverview : public TOverviewTarget {
public:
  // Either call fails the test, so a refused load must return before touching the overview.
  void SelectSizeEntry(int) override { ADD_FAILURE() << "size entry selected by a failed load"; }
  void ResetOverview() override { ADD_FAILURE() << "overview reset by a failed load"; }
};

struct TFaultCase {
  const char* Name;
  std::string File;
  std::string Message;
};

std::string Sig() { return PngSignatureBytes(); }
// Defaults give a 64 by 64, 8-bit RGBA header, which the loader accepts; the fault cases override
// one field at a time.
std::string Ihdr(std::uint32_t w = 64, std::uint32_t h = 64, int depth = 8, int type = 6, int interlace = 0)
{
  return PngChunk("IHDR", IhdrData(w, h, std::uint8_t(depth), std::uint8_t(type), std::uint8_t(interlace)));
}
std::string Iend() { return PngChunk("IEND", ""); }
// Each row is the filter byte followed by w * 4 bytes of 0x21; read as indexed data at one byte
// per pixel, RawRgba(16, 64) gives 64 rows of 64 indices of 33.
std::string RawRgba(std::uint32_t w, std::uint32_t h, char filter = '\0')
{
  std::string raw;
  for (std::uint32_t y = 0; y < h; ++y)
    raw += filter + std::string(std::size_t(w) * 4, '\x21');
  return raw;
}
std::string Idat(std::uint32_t w = 64, std::uint32_t h = 64) { return PngChunk("IDAT", ZlibCompress(RawRgba(w, h))); }
// A complete valid image of any size, for the size cases.
std::string Image(std::uint32_t w, std::uint32_t h) { return Sig() + Ihdr(w, h) + Idat(w, h) + Iend(); }
// Flips the lowest bit of the chunk's last byte, which is the last byte of its CRC.
std::string BadCrc(std::string chunk)
{
  chunk.back() = char(chunk.back() ^ 1);
  return chunk;
}

// The decoder's wording for any CRC mismatch or truncated chunk, shared by several cases.
const std::string Corrupt = "This \"Portable Network Graphics\" image is not valid because it contains invalid pieces of data (crc error)";

// Each case pairs a file with the exact message its load must raise, compared byte for byte. The
// indexed cases size their data by hand: a two-entry palette against indices of 33, 65 * 64 zero
// bytes as 64 rows of a filter byte and 64 indices, and for RGB before a late PLTE 193 * 64 bytes
// as 64 rows of a filter byte and 192 colour bytes.
std::vector<TFaultCase> FaultCases()
{
  // The zlib stream of a valid 64 by 64 image; half of it is image data that stops partway.
  const std::string stream = ZlibCompress(RawRgba(64, 64));
  const std::string half = stream.substr(0, stream.size() / 2);
  // The order of checks shows in the pairs: a 300 by 200 image is reported as not square before
  // its size is judged, a damaged IDAT on a 100 by 100 image gives the CRC message first, and a
  // 65535-square header with half a stream reports missing image parts. The Adler-32 case flips
  // the stream's last byte before PngChunk computes its CRC, so only the zlib check can catch it.
  return {
    {"text file", "just some text, not an image\n",
     "The file being readed is not a valid \"Portable Network Graphics\" image because it contains an invalid "
     "header. This file may be corruped, try obtaining it again."},
    {"shorter than the signature", Sig().substr(0, 5),
     "The file being readed is not a valid \"Portable Network Graphics\" image because it contains an invalid "
     "header. This file may be corruped, try obtaining it again."},
    {"IHDR not first", Sig() + PngChunk("tEXt", "a\0b") + Ihdr() + Idat() + Iend(),
     "This \"Portable Network Graphics\" image is not supported or it might be invalid.\n(IHDR chunk is not the first)"},
    {"unknown critical chunk", Sig() + Ihdr() + PngChunk("CRIT", "x") + Idat() + Iend(),
     "This \"Portable Network Graphics\" image contains an unknown critical part which could not be decoded."},
    {"CRC of IHDR", Sig() + BadCrc(Ihdr()) + Idat() + Iend(), Corrupt},
    {"CRC of an ancillary chunk", Sig() + Ihdr() + BadCrc(PngChunk("tEXt", "a\0b")) + Idat() + Iend(), Corrupt},
    {"CRC of IDAT", Sig() + Ihdr() + BadCrc(Idat()) + Iend(), Corrupt},
    {"chunk cut short by the end of the file", Sig() + Ihdr() + Idat().substr(0, 30), Corrupt},
    {"IHDR shorter than 13 bytes", Sig() + PngChunk("IHDR", IhdrData(64, 64, 8, 6).substr(0, 12)) + Idat() + Iend(),
     "The \"Portable Network Graphics\" image could not be loaded because one of its main piece of data (ihdr) "
     "might be corrupted"},
    {"width above 65535", Sig() + Ihdr(65536, 64) + Idat() + Iend(),
     "This \"Portable Network Graphics\" image is not supported because either it's width or height exceeds the "
     "maximum size, which is 65535 pixels length."},
    {"compression method 1", Sig() + PngChunk("IHDR", IhdrData(64, 64, 8, 6, 0, 1)) + Idat() + Iend(),
     "This \"Portable Network Graphics\" image is encoded with an unknown compression scheme which could not be "
     "decoded."},
    {"interlace method 2", Sig() + Ihdr(64, 64, 8, 6, 2) + Idat() + Iend(),
     "This \"Portable Network Graphics\" image uses an unknown interlace scheme which could not be decoded."},
    {"PLTE not a multiple of 3", Sig() + Ihdr(64, 64, 8, 3) + PngChunk("PLTE", "1234567") + Idat() + Iend(),
     "The \"Portable Network Graphics\" image contains an invalid palette."},
    {"PLTE of 257 entries", Sig() + Ihdr(64, 64, 8, 3) + PngChunk("PLTE", std::string(257 * 3, 'p')) + Idat() + Iend(),
     "The \"Portable Network Graphics\" image contains an invalid palette."},
    {"tRNS longer than 256 bytes", Sig() + Ihdr() + PngChunk("tRNS", std::string(257, 't')) + Idat() + Iend(),
     "The \"Portable Network Graphics\" image contains an invalid palette."},
    {"invalid compressed data", Sig() + Ihdr() + PngChunk("IDAT", "not zlib at all") + Iend(),
     "Could not decompress the image because it contains invalid compressed data.\n Description: data error (-3)"},
    {"wrong Adler-32 under a right CRC",
     Sig() + Ihdr() + PngChunk("IDAT", stream.substr(0, stream.size() - 1) + char(stream.back() ^ 1)) + Iend(),
     "Could not decompress the image because it contains invalid compressed data.\n Description: data error (-3)"},
    {"missing image parts", Sig() + Ihdr() + PngChunk("IDAT", half) + PngChunk("tEXt", "a\0b") + Iend(),
     "This \"Portable Network Graphics\" image is invalid because it has missing image parts."},
    {"no IEND", Sig() + Ihdr() + Idat(),
     "This \"Portable Network Graphics\" image is invalid because the decoder found an unexpected end of the file."},
    {"nothing after the signature", Sig(),
     "This \"Portable Network Graphics\" image is invalid because the decoder found an unexpected end of the file."},
    {"IEND before IDAT", Sig() + Ihdr() + Iend(), "This \"Portable Network Graphics\" image contains no data."},
    {"64 x 128", Image(64, 128), "Ошибка 01: не квадратная карта."},
    {"300 x 200: square test first", Image(300, 200), "Ошибка 01: не квадратная карта."},
    {"100 x 100", Image(100, 100), "Ошибка 02: не правильный размер карты."},
    {"32 x 32", Image(32, 32), "Ошибка 02: не правильный размер карты."},
    {"512 x 512", Image(512, 512), "Ошибка 02: не правильный размер карты."},
    {"damaged and of a wrong size: the decoder speaks", Sig() + Ihdr(100, 100) + BadCrc(Idat(100, 100)) + Iend(), Corrupt},
    {"hostile header, tiny data", Sig() + Ihdr(65535, 65535) + PngChunk("IDAT", half) + Iend(),
     "This \"Portable Network Graphics\" image is invalid because it has missing image parts."},
    // Faults of our own.
    {"width 0", Sig() + Ihdr(0, 64) + Idat() + Iend(), PngFaultMessage(TPngFault::ZeroSize)},
    {"colour type 1", Sig() + Ihdr(64, 64, 8, 1) + Idat() + Iend(), PngFaultMessage(TPngFault::BadColorTypeDepth)},
    {"RGB at depth 4", Sig() + Ihdr(64, 64, 4, 2) + Idat() + Iend(), PngFaultMessage(TPngFault::BadColorTypeDepth)},
    {"filter method 1", Sig() + PngChunk("IHDR", IhdrData(64, 64, 8, 6, 0, 0, 1)) + Idat() + Iend(),
     PngFaultMessage(TPngFault::UnknownFilterMethod)},
    {"filter type 5", Sig() + Ihdr() + PngChunk("IDAT", ZlibCompress(RawRgba(64, 64, '\x05'))) + Iend(),
     PngFaultMessage(TPngFault::UnknownFilterType)},
    {"palette index beyond the palette",
     Sig() + Ihdr(64, 64, 8, 3) + PngChunk("PLTE", "abcdef") + PngChunk("IDAT", ZlibCompress(RawRgba(16, 64))) + Iend(),
     PngFaultMessage(TPngFault::PaletteIndexOutOfRange)},
    {"indexed without PLTE", Sig() + Ihdr(64, 64, 8, 3) + PngChunk("IDAT", ZlibCompress(std::string(65 * 64, '\0'))) + Iend(),
     PngFaultMessage(TPngFault::MissingPalette)},
    {"image data ends early", Sig() + Ihdr() + PngChunk("IDAT", ZlibCompress(RawRgba(64, 63))) + Iend(),
     PngFaultMessage(TPngFault::ImageDataTooShort)},
    {"second IHDR", Sig() + Ihdr() + Ihdr() + Idat() + Iend(), PngFaultMessage(TPngFault::SecondHeader)},
    {"chunk type with a digit", Sig() + Ihdr() + PngChunk("tE1t", "x") + Idat() + Iend(),
     PngFaultMessage(TPngFault::InvalidChunkType)},
    {"PLTE after IDAT", Sig() + Ihdr(64, 64, 8, 2) + PngChunk("IDAT", ZlibCompress(std::string(193 * 64, '\0'))) +
                          PngChunk("PLTE", "abc") + Iend(),
     PngFaultMessage(TPngFault::MisplacedPalette)},
  };
}

// Each case starts from a copy of a painted, modified document with a file name, so any field the
// refused load changed shows up.
TEST_F(MapFileTest, RefusedFilesShowTheirMessageAndChangeNothing)
{
  TMapDocument reference;
  Paint(reference, 1);
  reference.Modified = true;
  reference.CurrentFileName = "/old/map.png";
  for (const TFaultCase& c : FaultCases()) {
    const fs::path path = Dir / "fault.png";
    WriteFile(path, c.File);
    TMapDocument doc = reference;
    // A refused load must not call the overview at all.
    TUntouchableOverview overview;
    try {
      LoadMapFile(doc, overview, path.string());
      ADD_FAILURE() << c.Name << ": loaded";
    } catch (const EInOutError& e) {
      // The message must match whole, not only start with the expected text.
      EXPECT_EQ(e.what(), c.Message) << c.Name;
    }
    EXPECT_TRUE(doc.Heights == reference.Heights) << c.Name;
    EXPECT_TRUE(doc.ColorRaster == reference.ColorRaster) << c.Name;
    EXPECT_EQ(doc.MapSize, reference.MapSize) << c.Name;
    EXPECT_EQ(doc.MapSizeIndex, reference.MapSizeIndex) << c.Name;
    EXPECT_EQ(doc.Modified, reference.Modified) << c.Name;
    EXPECT_EQ(doc.CurrentFileName, reference.CurrentFileName) << c.Name;
  }
}

// Paths that are not regular files must be refused at open with EFOpenError, including a link to a
// fifo, a device node and a bound socket.
TEST_F(MapFileTest, FilesThatCannotBeOpened)
{
  TMapDocument doc;
  TUntouchableOverview overview;
  MakeFifo((Dir / "fifo.png").string());
  MakeNullDevice((Dir / "null.png").string());
  const TBoundSocket socket((Dir / "socket.png").string());
  // A relative link to the fifo; it is followed, so it too is reported as not a regular file.
  fs::create_symlink("fifo.png", Dir / "link.png");
  const std::pair<fs::path, std::string> cases[] = {
    {Dir / "missing.png", "No such file or directory"},
    {Dir, "Is a directory"},
    {Dir / "fifo.png", "Not a regular file"},
    {Dir / "link.png", "Not a regular file"},
    {Dir / "socket.png", "Not a regular file"},
    {Dir / "null.png", "Not a regular file"},
    {"/dev/null", "Not a regular file"},
  };
  for (const auto& [path, reason] : cases) {
    const auto load = [&] {
      try {
        LoadMapFile(doc, overview, path.string());
        ADD_FAILURE() << path << " loaded";
      } catch (const EFOpenError& e) {
        // The message names the absolute path and then the system's reason.
        EXPECT_EQ(e.what(), "Cannot open file \"" + fs::absolute(path).string() + "\". " + reason);
      }
    };
    // Each load runs through EndsWithoutBlocking with the fifo's path, and the result must be true
    // for every path.
    EXPECT_TRUE(EndsWithoutBlocking(load, (Dir / "fifo.png").string())) << path;
  }
  // A relative name is shown with its full path.
  const fs::path cwd = fs::current_path();
  // With Dir as the working folder a bare name must come back in the message with Dir in front.
  fs::current_path(Dir);
  try {
    LoadMapFile(doc, overview, "nowhere.png");
    ADD_FAILURE();
  } catch (const EFOpenError& e) {
    EXPECT_EQ(e.what(), "Cannot open file \"" + (Dir / "nowhere.png").string() + "\". No such file or directory");
  }
  // The working folder is restored so later tests start where they expect.
  fs::current_path(cwd);
}

TEST_F(MapFileTest, RefusedSavesWriteNothing)
{
  TMapDocument doc;
  Paint(doc, 0);
  // Each entry set up here is one a save must refuse without changing it: a regular file used as a
  // folder, a read-only map, a folder and special files.
  WriteFile(Dir / "plain", "a regular file");
  WriteFile(Dir / "read-only.png", "kept");
  // Mode 0444 leaves no write bit, which gives the "Permission denied" case.
  fs::permissions(Dir / "read-only.png", fs::perms(0444));
  fs::create_directory(Dir / "folder");
  MakeFifo((Dir / "fifo.png").string());
  MakeNullDevice((Dir / "null.png").string());
  const TBoundSocket socket((Dir / "socket.png").string());
  const std::pair<fs::path, std::string> cases[] = {
    {Dir / "no-such-folder" / "map.png", "No such file or directory"},
    {Dir / "folder", "Is a directory"},
    {Dir / "plain" / "map.png", "Not a directory"},
    {Dir / "read-only.png", "Permission denied"},
    {Dir / "fifo.png", "Not a regular file"},
    {Dir / "null.png", "Not a regular file"},
    {Dir / "socket.png", "Not a regular file"},
  };
  for (const auto& [path, reason] : cases) {
    const auto save = [&] {
      try {
        SaveMapFile(doc, path.string());
        ADD_FAILURE() << path << " saved";
      } catch (const EFCreateError& e) {
        // As with loads, the message carries the absolute path and then the reason.
        EXPECT_EQ(e.what(), "Cannot create file \"" + fs::absolute(path).string() + "\". " + reason);
      }
    };
    EXPECT_TRUE(EndsWithoutBlocking(save, (Dir / "fifo.png").string())) << path;
  }
  // Afterwards every prepared entry must be as it was.
  EXPECT_FALSE(fs::exists(Dir / "no-such-folder"));
  EXPECT_TRUE(fs::is_empty(Dir / "folder"));
  EXPECT_EQ(ReadFile(Dir / "plain"), "a regular file");
  EXPECT_EQ(ReadFile(Dir / "read-only.png"), "kept");
  EXPECT_TRUE(fs::is_fifo(Dir / "fifo.png"));
  EXPECT_TRUE(fs::is_character_file(Dir / "null.png"));
  EXPECT_TRUE(fs::is_socket(Dir / "socket.png"));
  // plain, read-only.png, folder, fifo.png, null.png and socket.png make the six entries, so any
  // further file is one a refused save left behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(Dir), {}), 6) << "no temporary file left";

  // A default TMapDocument is taken as a map of size 0, which the save must refuse with
  // MapNoSizeMessage without creating the file.
  TMapDocument empty;
  try {
    SaveMapFile(empty, (Dir / "empty.png").string());
    ADD_FAILURE() << "a map of size 0 was saved";
  } catch (const EInOutError& e) {
    EXPECT_EQ(e.what(), std::string(MapNoSizeMessage));
  }
  EXPECT_FALSE(fs::exists(Dir / "empty.png"));
}

// A link is saved through, and a name of the longest legal length is saved like any other.
// A new map gets what any new file of the user's gets, over the usual umasks, and the umask is left
// as it was; an old map keeps its own mode whatever the umask.
TEST_F(MapFileTest, ANewMapTakesTheUmaskAndAnOldOneKeepsItsMode)
{
  // Only MapSize is set; the cells do not matter to file modes.
  TMapDocument doc;
  doc.MapSize = 64;
  // Each row pairs a umask with 0666 less its bits, for example 022 gives 0644 and 077 gives 0600.
  const struct {
    mode_t Umask;
    mode_t NewMode;
  } rows[] = {{022, 0644}, {002, 0664}, {077, 0600}, {000, 0666}};
  for (const auto& row : rows) {
    const std::filesystem::path fresh = Dir / ("new" + std::to_string(row.Umask) + ".png");
    const std::filesystem::path old = Dir / "old.png";
    // The old file is rewritten and set to 0640 each round, a mode none of the rows' umasks would
    // give a new file.
    WriteFile(old, "old");
    ::chmod(old.c_str(), 0640);
    // umask returns the previous mask, kept to restore afterwards.
    const mode_t before = ::umask(row.Umask);
    SaveMapFile(doc, fresh.string());
    SaveMapFile(doc, old.string());
    // Restoring returns the mask in force, which must still be the row's, so neither save left the
    // umask changed.
    EXPECT_EQ(::umask(before), row.Umask);
    struct stat st {};
    ASSERT_EQ(::stat(fresh.c_str(), &st), 0);
    // Only the permission bits are compared, masking off the file-type bits of st_mode.
    EXPECT_EQ(st.st_mode & 07777, row.NewMode) << "umask " << row.Umask;
    ASSERT_EQ(::stat(old.c_str(), &st), 0);
    // The old map keeps 0640 whatever the umask.
    EXPECT_EQ(st.st_mode & 07777, mode_t(0640)) << "umask " << row.Umask;
  }
}

TEST_F(MapFileTest, SavesThroughLinksAndUnderTheLongestName)
{
  TMapDocument doc;
  Paint(doc, 0);
  fs::create_directory(Dir / "maps");
  WriteFile(Dir / "maps" / "real.png", "old");
  // link.png points at maps/real.png by a relative target.
  fs::create_symlink("maps/real.png", Dir / "link.png");
  SaveMapFile(doc, (Dir / "link.png").string());
  EXPECT_TRUE(fs::is_symlink(Dir / "link.png"));
  // The link must survive and the bytes land in its target.
  EXPECT_EQ(ReadFile(Dir / "maps" / "real.png"), std::string(EncodeMapFile(doc)));

  // 251 'm' plus ".png" makes 255 bytes, the usual longest file name on Linux file systems.
  const fs::path longest = Dir / "maps" / (std::string(255 - 4, 'm') + ".png");
  SaveMapFile(doc, longest.string());
  EXPECT_EQ(ReadFile(longest), std::string(EncodeMapFile(doc)));
  // Only real.png and the long name are in maps, so the save through the link left no second file
  // beside its target.
  EXPECT_EQ(std::distance(fs::directory_iterator(Dir / "maps"), {}), 2);
}

// The disk fills up while the new file is being written: the old file stays and no temporary is left.
TEST_F(MapFileTest, FailedWriteKeepsTheOldFile)
{
  TMapDocument doc;
  Paint(doc, 2);
  const fs::path path = Dir / "map.png";
  const std::string old = "the old map, byte for byte";
  WriteFile(path, old);

  // The file-size limit is saved so it can be restored after the save.
  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  // Ignoring SIGXFSZ makes a write over the limit fail with "File too large" instead of the signal
  // ending the process.
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  // Files written from here on cannot grow past 1000 bytes.
  small.rlim_cur = 1000;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  bool refused = false;
  try {
    SaveMapFile(doc, path.string());
  } catch (const EFCreateError& e) {
    refused = true;
    // The message names the path as given, which is already absolute under Dir.
    EXPECT_EQ(e.what(), "Cannot create file \"" + path.string() + "\". File too large");
  }
  ::setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_TRUE(refused);
  // The old bytes remain in place.
  EXPECT_EQ(ReadFile(path), old);
  int entries = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(Dir))
    ++entries;
  // Only map.png is left, so no temporary file survives the failed write.
  EXPECT_EQ(entries, 1);
}

} // namespace
