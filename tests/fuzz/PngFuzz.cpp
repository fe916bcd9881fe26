// Fuzz target over the decoder and the map load: no input may crash, leak or read out of bounds;
// a decoded image written back and decoded again must come back the same; a refused map load must
// leave the document as it was. Each input is also tried with its chunk CRCs made right, so that
// mutations reach past the CRC check.

#include "DocumentOverview.h"
#include "MapFile.h"
#include "PngFault.h"
#include "PngImage.h"
#include "PngWriter.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include <zlib.h>

namespace {

constexpr std::uint64_t MaxKeptPixels = 1u << 20;
constexpr std::uint64_t UnkeptBudget = 64u << 20;
constexpr TColor Face = 0x123456;

void CheckRoundTrip(const TPngImage& image)
{
  const TPngHeader& h = image.Info.Header;
  TPngWriter writer;
  const std::string& file = writer.EncodeRgba(image.Rgba.data(), h.Width, h.Height);
  TPngMemorySource source({reinterpret_cast<const std::uint8_t*>(file.data()), file.size()});
  const TPngImage again = DecodePngImage(source, [](const TPngHeader&) { return true; });
  if (again.Rgba != image.Rgba)
    std::abort();
}

void CheckMapLoad(std::string_view bytes)
{
  static TMapDocument reference = [] {
    TMapDocument doc;
    doc.SetMapSizeIndex(1);
    for (int i = 0; i < TMapDocument::CellCount; ++i) {
      doc.Heights[std::size_t(i)] = std::uint8_t(i * 7);
      doc.ColorRaster[std::size_t(i)] = TColor(i * 2654435761u) & 0xFFFFFF;
    }
    return doc;
  }();
  TMapDocument doc = reference;
  TDocumentOverview overview(doc, ColorWhite, Face);
  try {
    LoadMapBytes(doc, overview, bytes);
  } catch (const EInOutError&) {
    if (doc.Heights != reference.Heights || doc.ColorRaster != reference.ColorRaster ||
        doc.MapSize != reference.MapSize || overview.SelectedIndex != -1)
      std::abort();
  }
}

std::uint32_t BigEndianAt(const std::string& s, std::size_t pos)
{
  const auto* p = reinterpret_cast<const unsigned char*>(s.data() + pos);
  return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

// The input with the CRC of every complete chunk recomputed; true if anything changed.
bool RepairCrcs(std::string& bytes)
{
  constexpr std::size_t SignatureBytes = 8;
  constexpr std::size_t ChunkOverhead = 12;
  bool changed = false;
  std::size_t pos = SignatureBytes;
  while (pos + ChunkOverhead <= bytes.size()) {
    const std::uint64_t length = BigEndianAt(bytes, pos);
    if (length > bytes.size() - pos - ChunkOverhead)
      break;
    const std::size_t crcPos = pos + 8 + std::size_t(length);
    const auto crc = std::uint32_t(crc32(0L, reinterpret_cast<const Bytef*>(bytes.data() + pos + 4), uInt(length + 4)));
    if (BigEndianAt(bytes, crcPos) != crc) {
      for (int i = 0; i < 4; ++i)
        bytes[crcPos + std::size_t(i)] = char(crc >> (24 - 8 * i));
      changed = true;
    }
    pos = crcPos + 4;
  }
  return changed;
}

void Exercise(const std::uint8_t* data, std::size_t size)
{
  TPngMemorySource source({data, size});
  try {
    const TPngImage image = DecodePngImage(
      source, [](const TPngHeader& h) { return std::uint64_t(h.Width) * h.Height <= MaxKeptPixels; }, UnkeptBudget);
    if (image.Kept())
      CheckRoundTrip(image);
  } catch (const EPngError&) {
  }
  CheckMapLoad({reinterpret_cast<const char*>(data), size});
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  Exercise(data, size);
  std::string repaired(reinterpret_cast<const char*>(data), size);
  if (RepairCrcs(repaired))
    Exercise(reinterpret_cast<const std::uint8_t*>(repaired.data()), repaired.size());
  return 0;
}
