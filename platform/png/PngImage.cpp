#include "PngImage.h"

#include <cstring>

// Start asks the keep rule once, and an empty rule keeps nothing. If the image is kept, the whole
// RGBA buffer is sized. Row expands each row into place, and CheckBudget lifts the limit only
// while keeping.
void TPngImageSink::Start(const TPngHeader& header, const TPngColorMap& colors)
{
  Header = &header;
  Colors = &colors;
  Keeping = Keep && Keep(header);
  if (!Keeping)
    return;
  Rgba.resize(std::size_t(header.Width) * header.Height * RgbaBytes);
  if (header.Interlace != PngInterlaceNone)
    PassRow.resize(std::size_t(header.Width) * RgbaBytes);
}

void TPngImageSink::Row(const TPngPass& pass, std::uint32_t row, const std::uint8_t* raw)
{
  if (!Keeping)
    return;
  // Interlaced pass rows land on every DY-th image row. For example, Y0 = 4, DY = 8 and row 2 give
  // y = 20.
  const std::size_t y = std::size_t(pass.Y0) + std::size_t(row) * pass.DY;
  std::uint8_t* line = Rgba.data() + y * Header->Width * RgbaBytes;
  if (pass.DX == 1) {
    ExpandRowToRgba(*Header, *Colors, raw, pass.Width, line);
    return;
  }
  // Pixels of a sparse pass are expanded into PassRow first, then copied one by one to every DX-th
  // column from X0.
  ExpandRowToRgba(*Header, *Colors, raw, pass.Width, PassRow.data());
  for (std::uint32_t i = 0; i < pass.Width; ++i)
    std::memcpy(line + (std::size_t(pass.X0) + std::size_t(i) * pass.DX) * RgbaBytes,
                PassRow.data() + std::size_t(i) * RgbaBytes, RgbaBytes);
}

std::uint64_t TPngImageSink::CheckBudget() const
{
  return Keeping ? PngUnlimited : UnkeptBudget;
}

TPngImage DecodePngImage(TPngSource& source, const TPngKeepRule& keep, std::uint64_t unkeptBudget)
{
  TPngImage image;
  TPngImageSink sink(image.Rgba, keep, unkeptBudget);
  image.Info = DecodePng(source, sink);
  return image;
}
