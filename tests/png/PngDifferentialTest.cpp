/*
 * Compares the decoder with libpng, first on generated images of every colour type, bit depth,
 * filter and interlace, then on the PngSuite files when their folder exists. ExpectSamePixels
 * decodes a file both ways and requires equal sizes and identical RGBA bytes. libpng reads the
 * file with tRNS and gAMA removed, and the decoder's own gamma table is then applied to libpng's
 * colour bytes. So the test requires our output to equal libpng's for the file without those
 * chunks, with gamma applied afterward.
 */
#include "PngFixtures.h"
#include "PngGamma.h"
#include "PngTestDecode.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

namespace {

struct TFormat {
  int ColorType;
  int Depth;
};

// Every colour type and bit depth pair the format allows.
const TFormat AllFormats[] = {
  {0, 1}, {0, 2}, {0, 4}, {0, 8}, {0, 16}, {2, 8}, {2, 16}, {3, 1}, {3, 2}, {3, 4}, {3, 8},
  {4, 8}, {4, 16}, {6, 8}, {6, 16},
};

int Channels(int type)
{
  // Colour type 2 has three samples per pixel, 4 has two and 6 has four; greyscale and palette
  // types have one.
  return type == 2 ? 3 : type == 4 ? 2 : type == 6 ? 4 : 1;
}

// Oracle colours put through the gamma our decoder applies; alpha stays.
void ApplyGamma(TOracleImage& image, std::uint32_t gamma)
{
  const TPngGammaTable table = PngGammaTable(gamma);
  // Every fourth byte is alpha and is left as it is.
  for (std::size_t i = 0; i < image.Rgba.size(); ++i)
    if (i % 4 != 3)
      image.Rgba[i] = table[image.Rgba[i]];
}

void ExpectSamePixels(const std::string& file, std::uint32_t gamma, const std::string& label)
{
  std::string oracleError;
  auto oracle = LibpngDecode(WithoutChunks(WithoutChunks(file, "tRNS"), "gAMA"), &oracleError);
  ASSERT_TRUE(oracle) << label << ": libpng refused: " << oracleError;
  ApplyGamma(*oracle, gamma);
  const TDecodeResult ours = DecodeAll(file);
  ASSERT_TRUE(ours.Image) << label << ": " << ours.Error;
  EXPECT_EQ(ours.Image->Info.Header.Width, oracle->Width) << label;
  EXPECT_EQ(ours.Image->Info.Header.Height, oracle->Height) << label;
  ASSERT_EQ(ours.Image->Rgba.size(), oracle->Rgba.size()) << label;
  // The index of the first differing byte is reported, not the whole pixel dump.
  std::size_t firstDiff = 0;
  while (firstDiff < oracle->Rgba.size() && ours.Image->Rgba[firstDiff] == oracle->Rgba[firstDiff])
    ++firstDiff;
  EXPECT_EQ(firstDiff, oracle->Rgba.size()) << label << ": first differing byte at " << firstDiff;
}

TEST(PngDifferential, GeneratedImagesOfEveryFormatFilterAndInterlace)
{
  std::mt19937 random(7);
  const std::pair<std::uint32_t, std::uint32_t> sizes[] = {{1, 1}, {3, 5}, {37, 23}};
  for (const TFormat& f : AllFormats)
    for (const auto& [w, h] : sizes)
      for (int interlace = 0; interlace <= 1; ++interlace)
        for (int filter = 0; filter < 5; ++filter) {
          // Row bytes round up to whole bytes: a 37-pixel greyscale row at depth 2 needs (74 + 7)
          // / 8 = 10.
          const std::size_t rowBytes = (std::size_t(w) * Channels(f.ColorType) * f.Depth + 7) / 8;
          // A palette image gets one entry for every value its depth can hold, 2 to the power of
          // the depth.
          const int paletteEntries = f.ColorType == 3 ? 1 << f.Depth : 0;
          std::vector<std::vector<std::uint8_t>> rows(h, std::vector<std::uint8_t>(rowBytes));
          for (auto& row : rows)
            for (auto& b : row)
              b = std::uint8_t(random());
          std::vector<std::uint8_t> palette(std::size_t(paletteEntries) * 3);
          for (auto& b : palette)
            b = std::uint8_t(random());
          // Only the filter 3 cases carry a gamma of 100000, so both the gamma and the identity
          // paths get covered.
          const std::uint32_t gamma = filter == 3 ? 100000 : 0;
          const std::string file =
            LibpngEncode(w, h, f.Depth, f.ColorType, interlace != 0, filter, rows, palette, gamma);
          std::ostringstream label;
          label << "type " << f.ColorType << " depth " << f.Depth << " " << w << "x" << h << " interlace "
                << interlace << " filter " << filter;
          ExpectSamePixels(file, gamma, label.str());
        }
}

std::filesystem::path SuiteFolder()
{
  return std::filesystem::path(VELTRANA_PNGSUITE_DIR);
}

std::string ReadFile(const std::filesystem::path& path)
{
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::uint32_t StoredGamma(const std::string& file)
{
  // This takes the first occurrence of the name and reads the four big-endian bytes after it; with
  // no such name, or too few bytes after it, it returns 0.
  const std::size_t at = file.find("gAMA");
  if (at == std::string::npos || at + 8 > file.size())
    return 0;
  const auto* p = reinterpret_cast<const unsigned char*>(file.data() + at + 4);
  return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

TEST(PngDifferential, PngSuite)
{
  if (!std::filesystem::is_directory(SuiteFolder()))
    GTEST_SKIP() << "no PngSuite at " << SuiteFolder();
  int valid = 0;
  int corrupt = 0;
  for (const auto& entry : std::filesystem::directory_iterator(SuiteFolder())) {
    const std::string name = entry.path().filename().string();
    if (entry.path().extension() != ".png")
      continue;
    const std::string file = ReadFile(entry.path());
    // Files whose names start with x must be refused with a non-empty error message.
    if (name[0] == 'x') {
      ++corrupt;
      const TDecodeResult ours = DecodeAll(file);
      EXPECT_FALSE(ours.Image) << name << " was accepted";
      EXPECT_FALSE(ours.Error.empty()) << name;
      continue;
    }
    ++valid;
    ExpectSamePixels(file, StoredGamma(file), name);
  }
  // The counts make sure the suite was actually read and not silently skipped or partly missing.
  EXPECT_GT(valid, 150);
  EXPECT_EQ(corrupt, 14);
}

} // namespace
