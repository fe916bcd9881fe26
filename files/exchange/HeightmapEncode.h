#pragma once
// The file formats a heightmap is written in: what terrain tools import.

#include "Heightmap.h"

#include <string>

enum class THeightmapFormat {
  Png16, // 16-bit greyscale PNG
  Raw16, // little-endian unsigned 16-bit samples, row by row, no header
  Pgm,   // binary PGM (P5), maxval 65535, samples big-endian
};

std::string EncodeHeightmap(const THeightGrid& grid, THeightmapFormat format);
// The mask as an 8-bit RGBA PNG.
std::string EncodeTypeMask(const TMaskGrid& mask);
