/*
 * Converts a clipboard block of cells to and from an 8-bit RGBA PNG, storing each level as 255
 * minus alpha. Decoding keeps only images whose header passes IsBlockHeader. Any decoder fault,
 * and any other image, becomes an EBlockRefused whose text is filled from a pattern.
 */
#include "BlockImage.h"

#include "FileErrors.h"
#include "MessageText.h"
#include "PngFault.h"
#include "PngImage.h"
#include "PngSource.h"
#include "PngWriter.h"

#include <cstdint>
#include <vector>

const char* const NotABlockMessage = "Изображение в буфере обмена не является блоком карты";

namespace {

// Whole sentences, so a translation may put the reason where its language wants it.
const char* const DamagedBlockPattern =
  VELTRANA_TEXT("Messages", "Изображение в буфере обмена не является блоком карты: %1");
const char* const WrongBlockPattern = VELTRANA_TEXT(
  "Messages", "Изображение в буфере обмена не является блоком карты: нужен PNG RGBA, 8 бит, от 1x1 до 256x256, а это %1x%2");

// Replaces %1..%9 with the part of that number, counting from one, and copies any other character
// as it is. A placeholder past the last part is copied literally, digit included. For "%1x%2" with
// parts {"300", "20"}, the result is "300x20".
std::string Filled(const char* pattern, const std::vector<std::string>& parts)
{
  std::string text;
  for (const char* p = pattern; *p; ++p) {
    const std::size_t part = p[0] == '%' && p[1] >= '1' && p[1] <= '9' ? std::size_t(p[1] - '1') : parts.size();
    if (part < parts.size()) {
      text += parts[part];
      ++p;
    } else {
      text += *p;
    }
  }
  return text;
}

constexpr std::uint8_t FullLevel = 255;
constexpr int PixelBytes = 4;
constexpr std::uint8_t BlockBitDepth = 8;
// An image that is no block is only checked this far: a huge one costs nothing.
constexpr std::uint64_t RefusedCheckBudget = std::uint64_t(1) << 20;

bool IsBlockHeader(const TPngHeader& h)
{
  return h.ColorType == TPngColorType::Rgba && h.BitDepth == BlockBitDepth && h.Width >= 1 &&
         h.Width <= MaxBlockSide && h.Height >= 1 && h.Height <= MaxBlockSide;
}

} // namespace

// The filled text becomes what() at once, and Pattern and Parts are kept so the message can be
// built again from them.
EBlockRefused::EBlockRefused(const char* pattern, std::vector<std::string> parts)
  : EInOutError(Filled(pattern, parts)), Pattern(pattern), Parts(std::move(parts))
{
}

std::string EncodeBlockPng(const TCellBlock& block)
{
  std::vector<std::uint8_t> rgba(block.Colors.size() * PixelBytes);
  for (std::size_t i = 0; i < block.Colors.size(); ++i) {
    rgba[i * PixelBytes] = RedOf(block.Colors[i]);
    rgba[i * PixelBytes + 1] = GreenOf(block.Colors[i]);
    rgba[i * PixelBytes + 2] = BlueOf(block.Colors[i]);
    // Level 0 gives alpha 255 and level 255 gives alpha 0; the decode below undoes this exactly.
    rgba[i * PixelBytes + 3] = std::uint8_t(FullLevel - block.Levels[i]);
  }
  TPngWriter writer;
  return writer.EncodeRgba(rgba.data(), std::uint32_t(block.Width), std::uint32_t(block.Height));
}

TCellBlock DecodeBlockPng(std::string_view png)
{
  TPngImage image;
  try {
    TPngMemorySource source({reinterpret_cast<const std::uint8_t*>(png.data()), png.size()});
    image = DecodePngImage(source, IsBlockHeader, RefusedCheckBudget);
  } catch (const EPngError& e) {
    // The decoder's own text becomes the %1 reason.
    throw EBlockRefused(DamagedBlockPattern, {e.what()});
  }
  const TPngHeader& h = image.Info.Header;
  // A well-formed PNG that failed IsBlockHeader is not kept, yet its header is read, so the
  // message can still name its size, such as 300x20.
  if (!image.Kept())
    throw EBlockRefused(WrongBlockPattern, {std::to_string(h.Width), std::to_string(h.Height)});
  TCellBlock block(int(h.Width), int(h.Height));
  for (std::size_t i = 0; i < block.Colors.size(); ++i) {
    const std::uint8_t* p = image.Rgba.data() + i * PixelBytes;
    block.Colors[i] = RGBColor(p[0], p[1], p[2]);
    block.Levels[i] = std::uint8_t(FullLevel - p[3]);
  }
  return block;
}
