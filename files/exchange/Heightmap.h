#pragma once
// The map square as a heightmap of 16-bit elevation samples and a surface-type mask (one RGBA
// layer a type), laid out as terrain tools want them, and the way back to a map.

#include "MapDocument.h"
#include "SurfaceType.h"

#include <cstdint>
#include <string>
#include <vector>

struct THeightmapLayout {
  // The last row first: for tools whose terrain origin is the south-west corner.
  bool FlipY = false;
  // One more row and column, copies of the last ones (tools that want 2^n + 1 samples).
  bool Pad = false;
};

// Side * Side samples or pixels, the top row of the file first.
struct THeightGrid {
  int Side = 0;
  std::vector<std::uint16_t> Samples;
};

struct TMaskGrid {
  int Side = 0;
  std::vector<std::uint8_t> Rgba;
};

// Mask channels: R mountains, G land, B water, A empty.
constexpr std::uint8_t MaskOn = 255;

THeightGrid HeightGridOf(const TMapDocument& doc, THeightmapLayout layout);
TMaskGrid TypeMaskOf(const TMapDocument& doc, THeightmapLayout layout);

// The type a mask pixel names: its highest channel, ties going R, G, B, A.
TSurfaceType SurfaceTypeOfMask(const std::uint8_t* rgba);

// Cells an export cannot carry, so that an import gives them back changed: erased (white) cells,
// empty cells with a level other than 0, and colours the colour rule does not give for their level.
int CellsNotCarried(const TMapDocument& doc);

// The side of the map a heightmap of `fileSide` samples gives (the padding dropped); 0 if none.
int MapSideOfHeightmap(int fileSide);
// The refusals of a heightmap and a mask of the wrong size.
std::string HeightmapSizeMessage(std::uint32_t width, std::uint32_t height);
std::string MaskSizeMessage(std::uint32_t width, std::uint32_t height, int heightmapSide);

// The map square from a heightmap of side 64, 128 or 256 (or one more, the padding dropped):
// each cell's type and level from its elevation, or its type from `mask` (of the same side) and
// its level from the elevation; colours by the colour rule. `flipY` undoes an export's flip.
// Throws EInOutError, leaving the document as it was, when the sides do not fit.
void MapFromHeightmap(TMapDocument& doc, const THeightGrid& heights, const TMaskGrid* mask, bool flipY);
