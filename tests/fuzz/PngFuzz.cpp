// Fuzz target over the decoder and the map load: no input may crash, leak or read out of bounds;
// a decoded image written back and decoded again must come back the same; a refused map load must
// leave the document as it was.

#include "DocumentOverview.h"
#include "MapFile.h"
#include "PngFault.h"
#include "PngImage.h"
#include "PngWriter.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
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
  return 0;
}
