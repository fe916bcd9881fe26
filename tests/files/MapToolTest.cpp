#include "DocumentOverview.h"
#include "MapFile.h"
#include "PngFixtures.h"
#include "ScratchDir.h"
#include "SpecialFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class MapToolTest : public ScratchDirTest {
protected:
  // Runs the tool; returns its exit code and leaves its output in Stdout.
  int Run(const std::string& args)
  {
    const fs::path out = Dir / "stdout.txt";
    const std::string command = std::string(VELTRANA_MAP_TOOL) + " " + args + " > " + out.string() + " 2>/dev/null";
    const int status = std::system(command.c_str());
    Stdout = ReadFile(out);
    fs::remove(out);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  std::string Stdout;
};

TEST_F(MapToolTest, CheckGivesTheVerdictOfEachFile)
{
  TMapDocument doc;
  doc.SetMapSizeIndex(1);
  WriteFile(Dir / "map.png", std::string(EncodeMapFile(doc)));
  WriteFile(Dir / "text.png", "hello");
  const std::string map = (Dir / "map.png").string();
  const std::string text = (Dir / "text.png").string();
  EXPECT_EQ(Run("check " + map), 0);
  EXPECT_EQ(Stdout, map + ": ok 128x128\n");
  EXPECT_EQ(Run("check " + map + " " + text), 1);
  EXPECT_EQ(Stdout, map + ": ok 128x128\n" + text +
                      ": The file being readed is not a valid \"Portable Network Graphics\" image because it "
                      "contains an invalid header. This file may be corruped, try obtaining it again.\n");
  EXPECT_EQ(Run("info " + map), 0);
  EXPECT_EQ(Stdout, "width: 128\nheight: 128\ncolour type: 6\nbit depth: 8\ninterlace: 0\nchunks: IHDR IDAT IEND\n" +
                      map + ": ok 128x128\n");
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
  ASSERT_EQ(Run("encode " + (Dir / "map.pam").string() + " " + (Dir / "map.png").string()), 0);
  int check = -1, decode = -1, encode = -1;
  EXPECT_TRUE(EndsWithoutBlocking([&] { check = Run("check " + fifo); }, fifo));
  EXPECT_EQ(check, 1);
  EXPECT_EQ(Stdout, fifo + ": Cannot open file \"" + fifo + "\". Not a regular file\n");
  EXPECT_TRUE(EndsWithoutBlocking([&] { decode = Run("decode " + fifo + " " + (Dir / "out.pam").string()); }, fifo));
  EXPECT_EQ(decode, 1);
  EXPECT_TRUE(EndsWithoutBlocking([&] { encode = Run("encode " + (Dir / "map.pam").string() + " " + fifo); }, fifo));
  EXPECT_EQ(encode, 1);
  EXPECT_TRUE(fs::is_fifo(fifo));
  EXPECT_FALSE(fs::exists(Dir / "out.pam"));
}

TEST_F(MapToolTest, DecodeWritesEveryPixelOfAnySize)
{
  std::mt19937 random(5);
  for (bool interlace : {false, true}) {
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
    EXPECT_EQ(ReadFile(pam), header + std::string(oracle->Rgba.begin(), oracle->Rgba.end())) << interlace;
  }
  // A refused file leaves no output behind.
  WriteFile(Dir / "bad.png", "hello");
  EXPECT_EQ(Run("decode " + (Dir / "bad.png").string() + " " + (Dir / "bad.pam").string()), 1);
  EXPECT_FALSE(fs::exists(Dir / "bad.pam"));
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

  WriteFile(Dir / "wide.pam", "P7\nWIDTH 2\nHEIGHT 1\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n" + std::string(8, 'x'));
  EXPECT_EQ(Run("encode " + (Dir / "wide.pam").string() + " " + (Dir / "wide.png").string()), 1);
  EXPECT_FALSE(fs::exists(Dir / "wide.png"));
}

} // namespace
