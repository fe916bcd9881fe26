#include "MapDecodeSink.h"
#include "PngSamples.h"

#include <array>
#include <cstring>

namespace {

constexpr std::uint8_t FullLevel = 255;
// Levels are gathered by column while rows arrive; a column pitch of exactly 256 bytes would send
// every write of a row to the same few cache sets.
constexpr std::size_t ColumnPitch = MaxMapSize + 64;

bool MapSide(std::uint32_t side)
{
  return side == 64 || side == 128 || side == 256;
}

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
  Keeping = header.Width == header.Height && MapSide(header.Width);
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
  TColor* colors = Planes->Colors.data() + y * MaxMapSize;
  std::uint8_t* heights = Planes->Heights.data() + y;
  for (std::uint32_t i = 0; i < pass.Width; ++i, rgba += RgbaBytes) {
    const std::size_t x = std::size_t(pass.X0) + std::size_t(i) * pass.DX;
    colors[x] = RGBColor(rgba[0], rgba[1], rgba[2]);
    heights[x * ColumnPitch] = std::uint8_t(FullLevel - rgba[3]);
  }
}

void TMapDecodeSink::CopyInto(TMapDocument& doc) const
{
  const std::size_t side = std::size_t(Side);
  for (std::size_t y = 0; y < side; ++y)
    std::memcpy(doc.ColorRaster.data() + y * MaxMapSize, Planes->Colors.data() + y * MaxMapSize, side * sizeof(TColor));
  for (std::size_t x = 0; x < side; ++x)
    std::memcpy(doc.Heights.data() + x * MaxMapSize, Planes->Heights.data() + x * ColumnPitch, side);
}
