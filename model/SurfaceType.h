#pragma once
// The four surface types a cell can have and the colour rule that shows a type and a level.

#include "Color.h"

enum class TSurfaceType { stNt, stWt, stLd, stMn };
using enum TSurfaceType;

// One channel at 240 - level div 2 (blue for water, green for land, red for mountains); black
// for the empty type. Levels outside 0..255 are taken as the nearest bound.
TColor ColorForLevel(TSurfaceType type, int level);

// The type a painted cell's colour tells: black empty, then red mountains, green land, blue water,
// in that order for colours of more than one channel. White (an erased cell) tells none: stNt.
TSurfaceType SurfaceTypeOfColor(TColor color);

// The type stored in the settings as three flags; blue wins over green over red.
TSurfaceType SurfaceTypeFromFlags(bool rColor, bool gColor, bool bColor);

constexpr TColor EraserColor = ColorWhite;
constexpr int MinLevel = 0;
constexpr int MaxLevel = 255;

constexpr int ClampLevel(int level)
{
  return level < MinLevel ? MinLevel : (level > MaxLevel ? MaxLevel : level);
}
