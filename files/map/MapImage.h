#pragma once
// The map square as an 8-bit RGBA image, side * side pixels with the top row first: colours from
// the raster, alpha = 255 - level. The conversions both ways, used by load and save.

#include "MapDocument.h"

#include <cstdint>
#include <vector>

constexpr int MapPixelBytes = 4;

// Cell (x, y) := the pixel's R, G, B.
void ColorsFromRgba(TMapDocument& doc, const std::uint8_t* rgba, int side);
// Level of cell (x, y) := 255 - the pixel's alpha. Images without alpha come decoded with alpha 255,
// so they give level 0 everywhere.
void HeightsFromAlpha(TMapDocument& doc, const std::uint8_t* rgba, int side);
// The pixel's alpha := 255 - level of cell (x, y).
void AlphaFromHeights(const TMapDocument& doc, std::uint8_t* rgba, int side);

// The document's map square, colours and alpha, ready for the writer.
std::vector<std::uint8_t> MapToRgba(const TMapDocument& doc);

// The alpha of the map square laid out by rows, so that the rows of a save are made in one pass.
class TMapAlphaPlane {
public:
  void Fill(const TMapDocument& doc);
  // Row y of the square as R, G, B, A bytes.
  void RgbaRow(const TMapDocument& doc, int y, std::uint8_t* row) const;

private:
  std::vector<std::uint8_t> Alpha = std::vector<std::uint8_t>(TMapDocument::CellCount);
  int Side = 0;
};
