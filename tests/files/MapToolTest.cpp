/*
 * Drives the built map tool as a child process and checks its exit codes, its output and the files
 * it leaves behind. Each test runs in a fresh scratch folder. The test builds inputs with the same
 * document, encoder and land routines the editor uses, or with libpng helpers. It then runs one
 * tool command through Run and compares the tool's files with what those routines give. Run must
 * come before any read of Stdout or Stderr, because each call replaces both. Exit status 0 means
 * success, 1 means a refused file or a failed command, and 2 means a usage error.
 */
#include "DocumentOverview.h"
#include "LandCells.h"
#include "LandGenerator.h"
#include "MapFile.h"
#include "PngFixtures.h"
#include "DrawingState.h"
#include "PencilLine.h"
#include "ScratchDir.h"
#include "NonRegularFiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Fixture on top of ScratchDirTest, whose Dir is the folder each command runs in and writes into.
class MapToolTest : public ScratchDirTest {
protected:
  // Runs the tool; returns its exit code and leaves its output in Stdout and Stderr.
  int Run(const std::string& args)
  {
    // Output goes to files inside Dir and is read back after the command ends. The files are then
    // removed, so that tests which list or check Dir see only the files the tool made.
    const fs::path out = Dir / "stdout.txt";
    const fs::path err = Dir / "stderr.txt";
    // From the scratch folder, so that a file there can be named by a relative name.
    const std::string command = "cd '" + Dir.string() + "' && " + std::string(VELTRANA_MAP_TOOL) + " " + args +
                                " > " + out.string() + " 2> " + err.string();
    // std::system returns a wait status, not an exit code. A tool killed by a signal therefore
    // gives -1 below, which never equals an expected status.
    const int status = std::system(command.c_str());
    Stdout = ReadFile(out);
    Stderr = ReadFile(err);
    fs::remove(out);
    fs::remove(err);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  // Hold the output of the latest Run only. Each Run overwrites them, even when nothing was
  // printed.
  std::string Stdout;
  std::string Stderr;
};

TEST_F(MapToolTest, CheckGivesTheVerdictOfEachFile)
{
  TMapDocument doc;
  // Size index 1 is the 128x128 map, as the expected "ok 128x128" shows.
  doc.SetMapSizeIndex(1);
  WriteFile(Dir / "map.png", std::string(EncodeMapFile(doc)));
  WriteFile(Dir / "text.png", "hello");
  const std::string map = (Dir / "map.png").string();
  const std::string text = (Dir / "text.png").string();
  EXPECT_EQ(Run("check " + map), 0);
  EXPECT_EQ(Stdout, map + ": ok 128x128\n");
  // One bad file makes the whole run exit 1, yet each file still gets its own verdict line, in
  // argument order.
  EXPECT_EQ(Run("check " + map + " " + text), 1);
  EXPECT_EQ(Stdout, map + ": ok 128x128\n" + text +
                      ": The file being readed is not a valid \"Portable Network Graphics\" image because it "
                      "contains an invalid header. This file may be corruped, try obtaining it again.\n");
  EXPECT_EQ(Run("info " + map), 0);
  // info prints the PNG header fields and chunk names first, then the same verdict line as check.
  EXPECT_EQ(Stdout, "width: 128\nheight: 128\ncolour type: 6\nbit depth: 8\ninterlace: 0\nchunks: IHDR IDAT IEND\n" +
                      map + ": ok 128x128\n");
  // No file name and an unknown command are both usage errors (2), not file errors (1).
  EXPECT_EQ(Run("check"), 2);
  EXPECT_EQ(Run("frobnicate x"), 2);
  EXPECT_EQ(Run("--help"), 0);
}

// A pipe named as input or output is refused at once, never read from or written into.
TEST_F(MapToolTest, PipesAreRefused)
{
  const std::string fifo = (Dir / "fifo").string();
  MakeFifo(fifo);
  constexpr int Side = 64;
  WriteFile(Dir / "map.pam", "P7\nWIDTH 64\nHEIGHT 64\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n" +
                               std::string(Side * Side * 4, '\x7F'));
  // The PAM is first encoded to a regular file. This shows the input itself is accepted, so the
  // later encode into the pipe can fail only because of the pipe.
  ASSERT_EQ(Run("encode " + (Dir / "map.pam").string() + " " + (Dir / "map.png").string()), 0);
  int check = -1, decode = -1, encode = -1;
  // Opening a FIFO waits for its other end. A tool that opened it would hang, so each command runs
  // under EndsWithoutBlocking with the FIFO's path.
  EXPECT_TRUE(EndsWithoutBlocking([&] { check = Run("check " + fifo); }, fifo));
  EXPECT_EQ(check, 1);
  EXPECT_EQ(Stdout, fifo + ": Cannot open file \"" + fifo + "\". Not a regular file\n");
  EXPECT_TRUE(EndsWithoutBlocking([&] { decode = Run("decode " + fifo + " " + (Dir / "out.pam").string()); }, fifo));
  EXPECT_EQ(decode, 1);
  EXPECT_TRUE(EndsWithoutBlocking([&] { encode = Run("encode " + (Dir / "map.pam").string() + " " + fifo); }, fifo));
  EXPECT_EQ(encode, 1);
  // The refused encode must not have replaced the FIFO with a regular file.
  EXPECT_TRUE(fs::is_fifo(fifo));
  EXPECT_FALSE(fs::exists(Dir / "out.pam"));
}

TEST_F(MapToolTest, DecodeWritesEveryPixelOfAnySize)
{
  // A fixed seed gives the same random pixels on every run, so a failure can be repeated.
  std::mt19937 random(5);
  for (bool interlace : {false, true}) {
    // 37x23 is no map side. decode must take any size, and interlacing must give the same pixels
    // as a plain layout.
    const std::uint32_t w = 37, h = 23;
    std::vector<std::vector<std::uint8_t>> rows(h, std::vector<std::uint8_t>(w * 3));
    for (auto& row : rows)
      for (auto& b : row)
        b = std::uint8_t(random());
    const fs::path png = Dir / "in.png";
    const fs::path pam = Dir / "out.pam";
    WriteFile(png, LibpngEncode(w, h, 8, 2, interlace, -1, rows));
    ASSERT_EQ(Run("decode " + png.string() + " " + pam.string()), 0);
    const auto oracle = LibpngDecode(ReadFile(png));
    ASSERT_TRUE(oracle);
    const std::string header = "P7\nWIDTH 37\nHEIGHT 23\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n";
    // libpng's own decoding, widened to RGBA, is the reference. The PAM must hold its bytes
    // exactly, after the fixed RGB_ALPHA header.
    EXPECT_EQ(ReadFile(pam), header + std::string(oracle->Rgba.begin(), oracle->Rgba.end())) << interlace;
  }
  // A refused file leaves no output behind.
  WriteFile(Dir / "bad.png", "hello");
  EXPECT_EQ(Run("decode " + (Dir / "bad.png").string() + " " + (Dir / "bad.pam").string()), 1);
  EXPECT_FALSE(fs::exists(Dir / "bad.pam"));
  // Counting entries shows the refused decode left no partial or temporary file under any name.
  // The fixture's stdout and stderr files were already removed by Run.
  int entries = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(Dir))
    ++entries;
  EXPECT_EQ(entries, 3); // in.png, out.pam, bad.png
}

TEST_F(MapToolTest, EncodeWritesWhatSaveWrites)
{
  TMapDocument doc;
  doc.SetMapSizeIndex(0);
  for (int x = 0; x < 64; ++x)
    for (int y = 0; y < 64; ++y) {
      doc.SetCellColor(x, y, RGBColor(std::uint8_t(x * 3), 0, std::uint8_t(y)));
      doc.SetHeight(x, y, (x * y) % 256);
    }
  // The PAM is built row by row (y outer, x inner), with alpha 255 minus the level. For example,
  // level 0 gives alpha 255 and level 200 gives 55. encode must turn this back into exactly the
  // bytes Save would write.
  std::string pam = "P7\nWIDTH 64\nHEIGHT 64\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n";
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      const TColor c = doc.GetCellColor(x, y);
      pam += char(RedOf(c));
      pam += char(GreenOf(c));
      pam += char(BlueOf(c));
      pam += char(255 - doc.GetHeight(x, y));
    }
  WriteFile(Dir / "in.pam", pam);
  ASSERT_EQ(Run("encode " + (Dir / "in.pam").string() + " " + (Dir / "out.png").string()), 0);
  EXPECT_TRUE(ReadFile(Dir / "out.png") == EncodeMapFile(doc));

  // A 2x1 image is not a square map side, so encode refuses it and must leave no PNG.
  WriteFile(Dir / "wide.pam", "P7\nWIDTH 2\nHEIGHT 1\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n" + std::string(8, 'x'));
  EXPECT_EQ(Run("encode " + (Dir / "wide.pam").string() + " " + (Dir / "wide.png").string()), 1);
  EXPECT_FALSE(fs::exists(Dir / "wide.png"));
}

// Each row: the arguments, the exit status, how standard output ends, the first line of standard
// error, and a file the command must have made ("+NAME") or must not have made ("-NAME").
TEST_F(MapToolTest, BoundsOnInputAndTheEndOfOptions)
{
  constexpr int Side = 64;
  constexpr std::uint64_t SixGiB = std::uint64_t(6) << 30;
  TMapDocument doc;
  doc.SetMapSizeIndex(0);
  // Names that begin with '-' would be read as options unless "--" ends the options first. Several
  // rows below check both forms.
  WriteFile(Dir / "-map.png", std::string(EncodeMapFile(doc)));
  WriteFile(Dir / "-in.pam", "P7\nWIDTH 64\nHEIGHT 64\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n" +
                                std::string(Side * Side * 4, '\x7F'));
  WriteFile(Dir / "huge.pam", "P7\nWIDTH 65535\nHEIGHT 65535\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n");
  // The file grows to 6 GiB of zero bytes after its header, without the test writing them. The
  // tool must refuse it from its size and header alone.
  fs::resize_file(Dir / "huge.pam", SixGiB);
  // A few hundred bytes that claim 20000 x 20000 pixels of one bit.
  WriteFile(Dir / "huge.png", PngSignatureBytes() + PngChunk("IHDR", IhdrData(20000, 20000, 1, 0)) +
                                PngChunk("IDAT", ZlibCompress(std::string(2501, '\0'))) + PngChunk("IEND", ""));
  WriteFile(Dir / "small.png",
            LibpngEncode(37, 23, 8, 2, false, -1, std::vector<std::vector<std::uint8_t>>(23, std::vector<std::uint8_t>(37 * 3))));
  const std::string version = std::string("veltrana-map ") + VELTRANA_VERSION + "\n";
  struct {
    std::string Args;
    int Exit;
    std::string StdoutEnd;
    std::string StderrLine;
    std::string File;
  } const rows[] = {
    {"check -- -map.png", 0, "-map.png: ok 64x64\n", "", ""},
    {"info -- -map.png", 0, "-map.png: ok 64x64\n", "", ""},
    {"check -map.png", 2, "", "veltrana-map: check has no option \"-map.png\"\n", ""},
    {"encode -- -in.pam -out.png", 0, "", "", "+-out.png"},
    {"decode -- -map.png -out.pam", 0, "", "", "+-out.pam"},
    {"export --pad -- -map.png -heights.png", 0, "", "", "+-heights.png"},
    {"import --flip-y -- -heights.png -back.png", 0, "", "", "+-back.png"},
    {"export -map.png -heights.png", 2, "", "veltrana-map: export has no option \"-map.png\"\n", ""},
    {"encode huge.pam out.png", 1, "",
     "huge.pam: The PAM file is larger than any map's: a map PAM of side 256 holds at most 266240 bytes with its "
     "header.\n",
     "-out.png"},
    {"decode huge.png out.pam", 1, "",
     "huge.png: The image has 400000000 pixels (20000x20000), more than 16777216; --max-pixels N allows more.\n",
     "-out.pam"},
    {"decode --max-pixels 850 small.png out.pam", 1, "",
     "small.png: The image has 851 pixels (37x23), more than 850; --max-pixels N allows more.\n", "-out.pam"},
    {"decode small.png out.pam --max-pixels 851", 0, "", "", "+out.pam"},
    {"decode --max-pixels 0 small.png out.pam", 2, "", "veltrana-map: --max-pixels takes a number of pixels above 0\n", ""},
    {"decode small.png out.pam --max-pixels", 2, "", "veltrana-map: --max-pixels takes a number of pixels above 0\n", ""},
    {"--version", 0, version, "", ""},
    {"--help", 0, "Exit status: 0 success, 1 a file refused or a command failed, 2 usage error.\n", "", ""},
  };
  for (const auto& row : rows) {
    // Several rows check that out.pam is present or absent. Removing it first makes each row's
    // check depend only on its own command, not on an earlier row.
    fs::remove(Dir / "out.pam");
    EXPECT_EQ(Run(row.Args), row.Exit) << row.Args << "\n" << Stderr;
    EXPECT_TRUE(Stdout.ends_with(row.StdoutEnd)) << row.Args << "\n" << Stdout;
    // With no newline in Stderr, find gives npos, and npos + 1 wraps to 0. The slice is then
    // empty, which is what rows expecting no error compare against.
    EXPECT_EQ(Stderr.substr(0, Stderr.find('\n') + 1), row.StderrLine) << row.Args;
    if (!row.File.empty()) {
      // A leading '+' means the file must exist and '-' means it must not; the name follows the
      // sign.
      EXPECT_EQ(fs::exists(Dir / row.File.substr(1)), row.File[0] == '+') << row.Args;
    }
  }
  // The input is left at its full size, so the tool never truncated or rewrote it.
  EXPECT_EQ(fs::file_size(Dir / "huge.pam"), SixGiB);
}

// A cell of a map as the editor paints it: the colour rule's colour for its type and level.
void PaintCell(TMapDocument& doc, int x, int y, TSurfaceType type, int level)
{
  // The colour comes from ColorForLevel, so the type can be read back from the colour; the level
  // is stored as the cell's height.
  doc.SetCellColor(x, y, ColorForLevel(type, level));
  doc.SetHeight(x, y, level);
}

// The scale as the user reads it: water -L, empty 0, land L, mountains 256 + L, then the sample.
std::uint16_t ExpectedSample(TSurfaceType type, int level)
{
  // e runs from -255 (stWt at 255) to 511 (stMn at 255), so e + 255 spans 0..766 and is scaled
  // onto 0..65535. For example, stLd at level 0 gives e = 0, and 255 * 65535 / 766 = 21816.48
  // rounds to 21816.
  const int e = type == stWt ? -level : type == stLd ? level : type == stMn ? 256 + level : 0;
  return std::uint16_t(std::lround((e + 255) * 65535.0 / 766.0));
}

std::uint16_t BigEndian16(const std::string& bytes, std::size_t i)
{
  // PNG and PGM samples are big-endian: the high byte comes first.
  return std::uint16_t(std::uint8_t(bytes[i]) << 8 | std::uint8_t(bytes[i + 1]));
}

TEST_F(MapToolTest, ExportWritesEverySampleInEachFormatAndLayout)
{
  // Rows of distinct cells, so a flip or a misplaced padding shows; erased white counts as empty.
  TMapDocument doc;
  doc.SetMapSizeIndex(0);
  const TSurfaceType types[] = {stNt, stWt, stLd, stMn};
  for (int x = 0; x < 64; ++x)
    for (int y = 0; y < 64; ++y)
      PaintCell(doc, x, y, types[(x + y) % 4], (x * 5 + y * 3) % 256);
  // Cell (3,7) was painted stLd ((3+7)%4 = 2). Painting it white at level 0 must make the export
  // treat it as stNt, level 0.
  doc.SetCellColor(3, 7, ColorWhite);
  doc.SetHeight(3, 7, 0);
  WriteFile(Dir / "map.png", std::string(EncodeMapFile(doc)));
  const std::string map = (Dir / "map.png").string();
  const std::string out = (Dir / "out").string();

  for (const std::string format : {"png16", "raw16", "pgm"})
    for (const bool flip : {false, true})
      for (const bool pad : {false, true}) {
        const std::string options = " --format " + format + (flip ? " --flip-y" : "") + (pad ? " --pad" : "");
        ASSERT_EQ(Run("export " + map + " " + out + options), 0) << options << Stderr;
        const std::string file = ReadFile(out);
        // Padding adds one row and one column, so a side of 64 gives 65.
        const std::size_t n = pad ? 65 : 64;
        std::vector<std::uint16_t> samples(n * n);
        if (format == "png16") {
          const auto decoded = LibpngDecodeRaw(file);
          ASSERT_TRUE(decoded);
          ASSERT_EQ(decoded->Width, n);
          ASSERT_EQ(decoded->Depth, 16);
          ASSERT_EQ(decoded->ColorType, 0);
          const std::string bytes(decoded->Samples.begin(), decoded->Samples.end());
          for (std::size_t i = 0; i < samples.size(); ++i)
            samples[i] = BigEndian16(bytes, 2 * i);
        } else if (format == "raw16") {
          ASSERT_EQ(file.size(), n * n * 2);
          for (std::size_t i = 0; i < samples.size(); ++i)
            samples[i] = std::uint16_t(std::uint8_t(file[2 * i]) | std::uint8_t(file[2 * i + 1]) << 8);
        } else {
          const std::string header = "P5\n" + std::to_string(n) + " " + std::to_string(n) + "\n65535\n";
          ASSERT_EQ(file.substr(0, header.size()), header);
          ASSERT_EQ(file.size(), header.size() + n * n * 2);
          for (std::size_t i = 0; i < samples.size(); ++i)
            samples[i] = BigEndian16(file, header.size() + 2 * i);
        }
        for (std::size_t row = 0; row < n; ++row)
          for (std::size_t col = 0; col < n; ++col) {
            // The padded row and column repeat the last real row and column (index 63), so samples
            // are clamped rather than zero.
            const int y0 = int(std::min<std::size_t>(row, 63));
            const int x = int(std::min<std::size_t>(col, 63));
            // The flip happens on rows after clamping, so the padded last row copies map row 0
            // when flipped.
            const int y = flip ? 63 - y0 : y0;
            const bool erased = x == 3 && y == 7;
            const TSurfaceType type = erased ? stNt : types[(x + y) % 4];
            ASSERT_EQ(samples[row * n + col], ExpectedSample(type, doc.GetHeight(x, y)))
              << options << " at " << col << "," << row;
          }
      }

  // The mask: one layer per channel, R mountains, G land, B water, A empty, laid out as the heights.
  const std::string maskFile = (Dir / "types.png").string();
  ASSERT_EQ(Run("export " + map + " " + out + " --flip-y --pad --types " + maskFile), 0);
  const auto mask = LibpngDecodeRaw(ReadFile(maskFile));
  ASSERT_TRUE(mask);
  ASSERT_EQ(mask->Width, 65u);
  ASSERT_EQ(mask->Depth, 8);
  ASSERT_EQ(mask->ColorType, 6);
  for (int row = 0; row < 65; ++row)
    for (int col = 0; col < 65; ++col) {
      const int x = std::min(col, 63), y = 63 - std::min(row, 63);
      const TSurfaceType type = x == 3 && y == 7 ? stNt : types[(x + y) % 4];
      // Channel order is stMn, stLd, stWt, stNt. Exactly one channel is 255 and the rest are 0.
      const int on = type == stMn ? 0 : type == stLd ? 1 : type == stWt ? 2 : 3;
      for (int c = 0; c < 4; ++c)
        ASSERT_EQ(mask->Samples[std::size_t(row * 65 + col) * 4 + std::size_t(c)], c == on ? 255 : 0)
          << col << "," << row << " channel " << c;
    }
  // Empty cells with a level and the erased cell cannot come back as they were; the user is told.
  int notCarried = 0;
  for (int x = 0; x < 64; ++x)
    for (int y = 0; y < 64; ++y)
      notCarried += (x == 3 && y == 7) || (types[(x + y) % 4] == stNt && doc.GetHeight(x, y) != 0) ? 1 : 0;
  EXPECT_EQ(Stderr, map + ": warning: " + std::to_string(notCarried) + " cells will not come back unchanged from import (erased cells, empty cells "
                          "with a level, or colours the colour rule does not give)\n");
}

TEST_F(MapToolTest, ExportThenImportWithTypesGivesTheSameFile)
{
  std::mt19937 random(14);
  TMapDocument doc;
  // Size index 2 is the 256 side, as the loops show.
  doc.SetMapSizeIndex(2);
  const TSurfaceType types[] = {stNt, stWt, stLd, stMn};
  for (int x = 0; x < 256; ++x)
    for (int y = 0; y < 256; ++y) {
      const TSurfaceType type = types[random() % 4];
      // An empty cell's level has no place in a heightmap; the editor's black cells mostly have 0.
      PaintCell(doc, x, y, type, type == stNt ? 0 : int(random() % 256));
    }
  const std::string saved(EncodeMapFile(doc));
  WriteFile(Dir / "map.png", saved);
  const std::string map = (Dir / "map.png").string();
  for (const std::string options : {"", " --format pgm --flip-y --pad"}) {
    const std::string heights = (Dir / "heights").string();
    const std::string mask = (Dir / "types.png").string();
    const std::string back = (Dir / "back.png").string();
    ASSERT_EQ(Run("export " + map + " " + heights + options + " --types " + mask), 0) << Stderr;
    EXPECT_EQ(Stderr, "");
    // import is given --flip-y only when export used it, and never --pad. The padding is
    // recognised from the side being one more than a map side.
    const std::string flip = options.find("--flip-y") != std::string::npos ? " --flip-y" : "";
    ASSERT_EQ(Run("import " + heights + " " + back + " --types " + mask + flip), 0) << Stderr;
    EXPECT_TRUE(ReadFile(back) == saved) << options;
  }

  // Without a mask the elevation alone tells type and level: water, land from 0, mountains.
  std::vector<std::vector<std::uint8_t>> rows(64, std::vector<std::uint8_t>(64));
  // Values on each side of the type boundaries, chosen to land on the two ends of each type's
  // range.
  const std::uint8_t grey[] = {0, 84, 85, 86, 170, 171, 255};
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x)
      rows[std::size_t(y)][std::size_t(x)] = grey[x % 7];
  // An interlaced 8-bit grey PNG, colour type 0. Each row repeats the seven values, so columns
  // 0..6 hold them in order.
  WriteFile(Dir / "grey8.png", LibpngEncode(64, 64, 8, 0, true, -1, rows));
  ASSERT_EQ(Run("import " + (Dir / "grey8.png").string() + " " + (Dir / "grey8-map.png").string()), 0) << Stderr;
  TMapDocument loaded;
  TDocumentOverview overview(loaded, ColorBlack, ColorBlack);
  ASSERT_TRUE(LoadMapFile(loaded, overview, (Dir / "grey8-map.png").string()));
  // v8 * 257, then e = round(v * 766 / 65535) - 255.
  const TPick expected[] = {{stWt, 255}, {stWt, 3}, {stLd, 0}, {stLd, 3}, {stMn, 0}, {stMn, 3}, {stMn, 255}};
  for (int x = 0; x < 7; ++x) {
    EXPECT_EQ(loaded.GetHeight(x, 5), expected[x].Level) << x;
    EXPECT_EQ(loaded.GetCellColor(x, 5), ColorForLevel(expected[x].SurfaceType, expected[x].Level)) << x;
  }
  // The same samples as an 8-bit PGM give the same file.
  std::string pgm = "P5\n# from an image tool\n64 64\n255\n";
  for (const auto& row : rows)
    pgm.append(row.begin(), row.end());
  WriteFile(Dir / "grey8.pgm", pgm);
  ASSERT_EQ(Run("import " + (Dir / "grey8.pgm").string() + " " + (Dir / "pgm-map.png").string()), 0) << Stderr;
  EXPECT_TRUE(ReadFile(Dir / "pgm-map.png") == ReadFile(Dir / "grey8-map.png"));
}

TEST_F(MapToolTest, ImportRefusesWhatIsNotAHeightmapAndWritesNothing)
{
  const auto grey = [](std::uint32_t w, std::uint32_t h, int depth) {
    // Row length in bytes is the bit count rounded up to a whole byte. For example, 64 samples at
    // 4 bits take (256 + 7) / 8 = 32 bytes.
    return LibpngEncode(w, h, depth, 0, false, 0,
                        std::vector<std::vector<std::uint8_t>>(h, std::vector<std::uint8_t>((w * depth + 7) / 8)));
  };
  const auto rgba = [](std::uint32_t side) {
    return LibpngEncode(side, side, 8, 6, false, 0,
                        std::vector<std::vector<std::uint8_t>>(side, std::vector<std::uint8_t>(side * 4)));
  };
  WriteFile(Dir / "h64.png", grey(64, 64, 16));
  struct TCase {
    std::string Heights;
    std::string Mask;
    std::string Message;
  };
  const TCase cases[] = {
    {grey(100, 100, 16), "", "The heightmap is 100x100; it must be 64, 128 or 256 samples a side, or one more when padded."},
    {grey(64, 65, 8), "", "The heightmap is 64x65; it must be 64, 128 or 256 samples a side, or one more when padded."},
    {grey(64, 64, 4), "", "The heightmap is not an 8- or 16-bit greyscale image (colour type 0, bit depth 4)."},
    {rgba(64), "", "The heightmap is not an 8- or 16-bit greyscale image (colour type 6, bit depth 8)."},
    {"P5\n64 64\n255\n" + std::string(64 * 63, 'x'), "", "The PGM heightmap holds fewer samples than its header says."},
    {"P5\n512 512\n65535\n", "", "The heightmap is 512x512; it must be 64, 128 or 256 samples a side, or one more when padded."},
    {grey(64, 64, 16), rgba(65), "The type mask is 65x65; it must have the heightmap's size, 64x64."},
    {grey(65, 65, 16), grey(65, 65, 8), "The type mask is not an RGBA or RGB image (colour type 0, bit depth 8)."},
    // A small file claiming a huge image is refused at its header, before any memory is taken for it.
    {PngSignatureBytes() + PngChunk("IHDR", IhdrData(65535, 65535, 16, 0)) + PngChunk("IDAT", ZlibCompress("")) +
       PngChunk("IEND", ""),
     "", "The heightmap is 65535x65535; it must be 64, 128 or 256 samples a side, or one more when padded."},
    {"hello", "", "The file being readed is not a valid \"Portable Network Graphics\" image because it contains an "
                  "invalid header. This file may be corruped, try obtaining it again."},
  };
  const std::string out = (Dir / "out.png").string();
  for (const TCase& c : cases) {
    WriteFile(Dir / "heights", c.Heights);
    WriteFile(Dir / "mask.png", c.Mask);
    // The message names the heightmap file unless the case has a mask, in which case the fault is
    // the mask's.
    const std::string file = (c.Mask.empty() ? Dir / "heights" : Dir / "mask.png").string();
    EXPECT_EQ(Run("import " + (Dir / "heights").string() + " " + out +
                  (c.Mask.empty() ? "" : " --types " + (Dir / "mask.png").string())),
              1);
    EXPECT_EQ(Stderr, file + ": " + c.Message + "\n");
    EXPECT_FALSE(fs::exists(out)) << c.Message;
  }
  // An output that cannot be written leaves nothing; wrong arguments are usage errors.
  WriteFile(Dir / "heights", grey(64, 64, 16));
  const std::string heights = (Dir / "heights").string();
  // "heights" is a regular file, so no path beneath it can be created. The write must fail with
  // exit 1 after the input was accepted.
  EXPECT_EQ(Run("import " + heights + " " + (Dir / "heights" / "map.png").string()), 1);
  EXPECT_NE(Stderr.find("Cannot create file"), std::string::npos);
  EXPECT_EQ(Run("import " + heights), 2);
  // --pad belongs to export; import finds the padding from the size. The option here is therefore
  // a usage error.
  EXPECT_EQ(Run("import " + heights + " " + out + " --pad"), 2);
  EXPECT_EQ(Run("export " + heights + " " + out + " --format tiff"), 2);
  EXPECT_EQ(Run("export " + heights + " " + out + " --types"), 2);
  EXPECT_FALSE(fs::exists(out));
}

TEST_F(MapToolTest, StrictCheckWarnsOfCellsAtLevel255)
{
  TMapDocument doc;
  doc.SetMapSizeIndex(0);
  // Only the two cells at level 255 count. Alpha is 255 minus the level, so only they reach alpha
  // 0; the stMn cell at 254 keeps alpha 1.
  PaintCell(doc, 1, 2, stLd, 255);
  PaintCell(doc, 60, 2, stWt, 255);
  PaintCell(doc, 3, 3, stMn, 254);
  WriteFile(Dir / "map.png", std::string(EncodeMapFile(doc)));
  const std::string map = (Dir / "map.png").string();
  EXPECT_EQ(Run("check --strict " + map), 0);
  EXPECT_EQ(Stdout, map + ": ok 64x64\n" + map +
                      ": warning: 2 cells at level 255 have alpha 0; image editors may drop their colour and so "
                      "their surface type\n");
  // Without --strict the same file gets no warning.
  EXPECT_EQ(Run("check " + map), 0);
  EXPECT_EQ(Stdout, map + ": ok 64x64\n");
}

} // namespace

namespace {

// Cell (x, y) of a 64 map, each one different.
TColor NumberedColor(int x, int y)
{
  // With x and y below 64 each pair fits in a byte, so every cell of a 64 map has its own colour.
  return RGBColor(std::uint8_t(x), std::uint8_t(y), 0x40);
}

TEST_F(MapToolTest, TransformAppliesItsStepsInTheOrderGiven)
{
  constexpr int N = 64;
  TMapDocument doc;
  doc.SetMapSizeIndex(0);
  for (int y = 0; y < N; ++y)
    for (int x = 0; x < N; ++x) {
      doc.SetCellColor(x, y, NumberedColor(x, y));
      // Levels reach at most 63 + 2 * 63 = 189, so each stays within a byte and keeps x and y
      // apart.
      doc.SetHeight(x, y, x + 2 * y);
    }
  WriteFile(Dir / "in.png", std::string(EncodeMapFile(doc)));
  // Modulo that always gives 0..N-1, including for negative v. For example, wrap(-1) is 63.
  const auto wrap = [](int v) { return ((v % N) + N) % N; };
  // Where a cell of the result comes from in the input, by the steps one after the other backwards.
  const struct {
    const char* Args;
    int Side;
    TCell (*From)(int x, int y, decltype(wrap));
  } cases[] = {
    {"--flip-x --rotate 90 --shift 1,-2 --resize 128", 128,
     [](int x, int y, decltype(wrap) w) {
       // Traced for output (0,0): the shift gives (63, 2), the turn gives (2, 0), and the flip
       // gives source cell (61, 0).
       const int bx = w(x - 1), by = w(y + 2);  // before the shift
       const int ax = by, ay = N - 1 - bx;      // before the turn
       return TCell{N - 1 - ax, ay};            // before the flip
     }},
    {"--rotate=90 --flip-x", 64, [](int x, int y, decltype(wrap)) { return TCell{y, x}; }},
    {"--flip-y --rotate 180", 64, [](int x, int y, decltype(wrap)) { return TCell{N - 1 - x, y}; }},
    {"--rotate 270 --shift -70,0", 64,
     [](int x, int y, decltype(wrap) w) { return TCell{N - 1 - y, w(x + 70)}; }},
    // The ends of int: -2^31 is a whole number of turns of 64, 2^31 - 1 one cell short of one.
    {"--shift -2147483648,2147483647", 64, [](int x, int y, decltype(wrap) w) { return TCell{x, w(y + 1)}; }},
    {"--shift 2147483647,-2147483647", 64, [](int x, int y, decltype(wrap) w) { return TCell{w(x + 1), w(y - 1)}; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Args);
    fs::remove(Dir / "out.png");
    ASSERT_EQ(Run(std::string("transform ") + c.Args + " in.png out.png"), 0) << Stderr;
    TMapDocument got;
    TDocumentOverview overview(got, ColorBlack, ColorBlack);
    LoadMapFile(got, overview, (Dir / "out.png").string());
    ASSERT_EQ(got.MapSize, c.Side);
    for (int y = 0; y < c.Side; ++y)
      for (int x = 0; x < c.Side; ++x) {
        // Resizing a 64 map to 128 keeps the cells in the top-left corner and fills the rest with
        // black at level 0, with no scaling.
        if (x >= N || y >= N) {
          ASSERT_EQ(got.GetCellColor(x, y), ColorBlack);
          ASSERT_EQ(got.GetHeight(x, y), 0);
          continue;
        }
        const TCell from = c.From(x, y, wrap);
        ASSERT_EQ(got.GetCellColor(x, y), NumberedColor(from.X, from.Y)) << x << "," << y;
        ASSERT_EQ(got.GetHeight(x, y), from.X + 2 * from.Y) << x << "," << y;
      }
  }
}

TEST_F(MapToolTest, TransformRefusesBadStepsAndFilesAndWritesNothing)
{
  TMapDocument doc;
  doc.SetMapSizeIndex(0);
  WriteFile(Dir / "in.png", std::string(EncodeMapFile(doc)));
  WriteFile(Dir / "text.png", "hello");
  // Bad angles, a shift without two parts, a side that is no map size, an unknown step, a missing
  // output and a missing value are all usage errors.
  for (const char* args : {"--rotate 45 in.png out.png", "--shift 3 in.png out.png", "--resize 100 in.png out.png",
                           "--mirror in.png out.png", "--flip-x in.png", "--rotate"}) {
    SCOPED_TRACE(args);
    EXPECT_EQ(Run(std::string("transform ") + args), 2);
    EXPECT_FALSE(fs::exists(Dir / "out.png"));
  }
  EXPECT_EQ(Run("transform --flip-x text.png out.png"), 1);
  EXPECT_NE(Stderr.find("text.png: "), std::string::npos);
  EXPECT_FALSE(fs::exists(Dir / "out.png"));
}

// The bytes Save writes for a map of the block's size holding the block.
std::string SavedBytes(const TCellBlock& block)
{
  TMapDocument doc;
  // The block is taken to be square: its width picks the map size.
  doc.SetMapSizeIndex(MapSizeIndexForSide(block.Width));
  for (int y = 0; y < block.Height; ++y)
    for (int x = 0; x < block.Width; ++x) {
      doc.SetCellColor(x, y, block.Colors[block.Index(x, y)]);
      doc.SetHeight(x, y, block.Levels[block.Index(x, y)]);
    }
  return std::string(EncodeMapFile(doc));
}

TEST_F(MapToolTest, GenerateWritesTheEditorsLandByteForByte)
{
  TLandParams params;
  params.Size = 128;
  params.Seed = 31337;
  params.WaterShare = 30;
  params.MountainShare = 20;
  params.FeatureSize = 40;
  params.Roughness = 0.6f;
  params.Island = true;
  params.ErosionDroplets = 3000;
  const std::string expected = SavedBytes(GenerateLand(params));
  // Two runs with the same options must give identical bytes, so generation depends only on its
  // parameters and seed.
  for (int run = 0; run < 2; ++run) {
    ASSERT_EQ(Run("generate --size 128 --seed 31337 --water 30 --mountains 20 --feature 40 --roughness 0.6 --island "
                  "--erosion 3000 out.png"), 0) << Stderr;
    EXPECT_EQ(ReadFile(Dir / "out.png"), expected);
  }
  ASSERT_EQ(Run("generate out.png"), 0) << Stderr;
  // With no options, the tool must use the same defaults as a default-built TLandParams.
  EXPECT_EQ(ReadFile(Dir / "out.png"), SavedBytes(GenerateLand(TLandParams{})));
}

TEST_F(MapToolTest, ErodeWearsTheMapAsTheEditorDoes)
{
  TMapDocument doc;
  doc.SetMapSizeIndex(1);
  TLandParams params;
  params.Size = 128;
  const TCellBlock land = GenerateLand(params);
  for (int y = 0; y < 128; ++y)
    for (int x = 0; x < 128; ++x) {
      // An empty band across the map: a wall.
      const bool empty = y >= 60 && y < 64;
      // Rows 60..63 are set to black at level 0 whatever the generated land held there.
      doc.SetCellColor(x, y, empty ? ColorBlack : land.Colors[land.Index(x, y)]);
      doc.SetHeight(x, y, empty ? 0 : land.Levels[land.Index(x, y)]);
    }
  WriteFile(Dir / "in.png", std::string(EncodeMapFile(doc)));
  TErosion erosion;
  erosion.Droplets = 20000;
  erosion.Seed = 9;
  erosion.ThermalPasses = 4;
  const TCellBlock eroded = *ErodedBlock(doc, TCellRect{0, 0, 127, 127}, erosion);
  // This check makes sure erosion actually changed the map; otherwise the byte comparison below
  // would pass even if the tool copied its input.
  ASSERT_NE(eroded, MapBlock(doc));
  ASSERT_EQ(Run("erode --droplets 20000 --seed 9 --thermal 4 in.png out.png"), 0) << Stderr;
  EXPECT_EQ(ReadFile(Dir / "out.png"), SavedBytes(eroded));
  for (int x = 0; x < 128; ++x)
    EXPECT_EQ(eroded.Colors[eroded.Index(x, 61)], ColorBlack);
}

TEST_F(MapToolTest, LandCommandsNameTheBadOptionAndWriteNothing)
{
  TMapDocument doc;
  doc.SetMapSizeIndex(0);
  WriteFile(Dir / "in.png", std::string(EncodeMapFile(doc)));
  WriteFile(Dir / "text.png", "hello");
  const struct {
    const char* Args;
    const char* Option;
    bool Value;
  } cases[] = {
    {"generate --size 100 out.png", "--size", true},
    {"generate --water 101 out.png", "--water", true},
    {"generate --water -1 out.png", "--water", true},
    {"generate --mountains 120 out.png", "--mountains", true},
    {"generate --water 70 --mountains 31 out.png", "--mountains", true},
    {"generate --seed -4 out.png", "--seed", true},
    {"generate --seed 2147483648 out.png", "--seed", true},
    {"generate --feature 1 out.png", "--feature", true},
    {"generate --roughness 2 out.png", "--roughness", true},
    {"generate --roughness nan out.png", "--roughness", true},
    {"generate --erosion -10 out.png", "--erosion", true},
    {"generate --erosion many out.png", "--erosion", true},
    {"erode --droplets -1 in.png out.png", "--droplets", true},
    {"erode --thermal -2 in.png out.png", "--thermal", true},
    {"erode --seed x in.png out.png", "--seed", true},
    {"generate --size", "--size", false},
    {"generate --hills 3 out.png", "--hills", false},
    {"erode --island in.png out.png", "--island", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Args);
    EXPECT_EQ(Run(c.Args), 2);
    const std::string first = Stderr.substr(0, Stderr.find('\n'));
    EXPECT_NE(first.find(c.Option), std::string::npos) << first;
    EXPECT_FALSE(fs::exists(Dir / "out.png"));
    // A value out of range is told in one line; a missing value or unknown option with the usage.
    if (c.Value) {
      // A value out of range must be reported in exactly one line of standard error.
      EXPECT_EQ(Stderr, first + "\n");
    }
  }
  EXPECT_EQ(Run("generate"), 2);
  EXPECT_EQ(Run("erode in.png"), 2);
  // A file that is not a map is a refused file (exit 1), not a usage error, and the message starts
  // with the file's name.
  EXPECT_EQ(Run("erode text.png out.png"), 1);
  EXPECT_NE(Stderr.find("text.png: "), std::string::npos);
  EXPECT_FALSE(fs::exists(Dir / "out.png"));
}

} // namespace
