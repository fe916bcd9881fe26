#include "MapDecodeSink.h"
#include "MapFile.h"
#include "PngSamples.h"

#include <array>
#include <bit>
#include <cstring>

namespace {

constexpr std::uint8_t FullLevel = 255;
constexpr TColor ColorMask = 0xFFFFFF;
// Levels are gathered by column while rows arrive; a column pitch of exactly 256 bytes would send
// every write of a row to the same few cache sets.
constexpr std::size_t ColumnPitch = MaxMapSize + 64;

} // namespace

// The decoded square in the document's layout; kept per thread, since fresh pages on every load
// cost more than the copy.
struct TMapDecodeSink::TPlanes {
  std::array<TColor, TMapDocument::CellCount> Colors{};
  std::array<std::uint8_t, MaxMapSize * ColumnPitch> Heights{};
  std::array<std::uint8_t, MaxMapSize * RgbaBytes> RowRgba{};
  bool InUse = false;
};

TMapDecodeSink::TMapDecodeSink(std::uint64_t unkeptBudget) : UnkeptBudget(unkeptBudget)
{
  thread_local TPlanes shared;
  OwnPlanes = shared.InUse;
  Planes = OwnPlanes ? new TPlanes : &shared;
  Planes->InUse = true;
}

TMapDecodeSink::~TMapDecodeSink()
{
  if (OwnPlanes)
    delete Planes;
  else
    Planes->InUse = false;
}

void TMapDecodeSink::Start(const TPngHeader& header, const TPngColorMap& colors)
{
  Header = &header;
  Colors = &colors;
  Keeping = header.Width == header.Height && MapSizeIndexForSide(header.Width) >= 0;
  Side = int(header.Width);
  DirectRows = header.ColorType == TPngColorType::Rgba && header.BitDepth == 8 && !colors.HasGamma;
}

std::uint64_t TMapDecodeSink::CheckBudget() const
{
  return Keeping ? TPngRowSink::CheckBudget() : UnkeptBudget;
}

void TMapDecodeSink::Row(const TPngPass& pass, std::uint32_t row, const std::uint8_t* raw)
{
  if (!Keeping)
    return;
  const std::uint8_t* rgba = raw;
  if (!DirectRows) {
    ExpandRowToRgba(*Header, *Colors, raw, pass.Width, Planes->RowRgba.data());
    rgba = Planes->RowRgba.data();
  }
  const std::size_t y = std::size_t(pass.Y0) + std::size_t(row) * pass.DY;
  TColor* colors = Planes->Colors.data() + y * MaxMapSize + pass.X0;
  std::uint8_t* heights = Planes->Heights.data() + y + std::size_t(pass.X0) * ColumnPitch;
  const std::size_t dx = pass.DX;
  const std::size_t count = pass.Width;
  if (dx == 1 && std::endian::native == std::endian::little) {
    // A pixel read as one little-endian word is already R | G << 8 | B << 16 | A << 24.
    for (std::size_t i = 0; i < count; ++i) {
      std::uint32_t pixel;
      std::memcpy(&pixel, rgba + i * RgbaBytes, sizeof pixel);
      colors[i] = pixel & ColorMask;
    }
  } else {
    for (std::size_t i = 0; i < count; ++i) {
      const std::uint8_t* p = rgba + i * RgbaBytes;
      colors[i * dx] = RGBColor(p[0], p[1], p[2]);
    }
  }
  const std::size_t step = dx * ColumnPitch;
  for (std::size_t i = 0; i < count; ++i)
    heights[i * step] = std::uint8_t(FullLevel - rgba[i * RgbaBytes + 3]);
}

void TMapDecodeSink::CopyInto(TMapDocument& doc) const
{
  const std::size_t side = std::size_t(Side);
  for (std::size_t y = 0; y < side; ++y)
    std::memcpy(doc.ColorRaster.data() + y * MaxMapSize, Planes->Colors.data() + y * MaxMapSize, side * sizeof(TColor));
  for (std::size_t x = 0; x < side; ++x)
    std::memcpy(doc.Heights.data() + x * MaxMapSize, Planes->Heights.data() + x * ColumnPitch, side);
}
