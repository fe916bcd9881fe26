#pragma once
// Reads a heightmap (8- or 16-bit greyscale PNG, or binary PGM) and a type mask (RGBA or RGB PNG)
// with the map load's decoder, keeping only images of a map's side (or one more): a hostile file
// costs no more memory or time than it does to the map load.

#include "Heightmap.h"
#include "PngSource.h"

// Samples scaled to 16 bits. Throws EInOutError with the message the user reads.
THeightGrid DecodeHeightmap(TPngSource& source);
// A mask of exactly `side` pixels a side, 16-bit channels by their high byte, alpha 0 where the
// image has none. Throws EInOutError.
TMaskGrid DecodeTypeMask(TPngSource& source, int side);
