#pragma once
// The four surface types a cell can have and the colour rule that shows a type and a level.

#include "Color.h"

#include <cstdint>

enum class TSurfaceType { stNt, stWt, stLd, stMn };
using enum TSurfaceType;

constexpr TColor EraserColor = ColorWhite;
constexpr int MinLevel = 0;
constexpr int MaxLevel = 255;

constexpr int ClampLevel(int level)
{
  return level < MinLevel ? MinLevel : (level > MaxLevel ? MaxLevel : level);
}

// One channel at 240 - level div 2 (blue for water, green for land, red for mountains); black
// for the empty type. Levels outside 0..255 are taken as the nearest bound. Inline: the sculpt
// modes colour every cell they change with it.
constexpr TColor ColorForLevel(TSurfaceType type, int level)
{
  constexpr int IntensityTop = 240;
  const auto i = std::uint8_t(IntensityTop - ClampLevel(level) / 2);
  switch (type) {
  case stWt: return RGBColor(0, 0, i);
  case stLd: return RGBColor(0, i, 0);
  case stMn: return RGBColor(i, 0, 0);
  case stNt: break;
  }
  return ColorBlack;
}

// The type a painted cell's colour tells: black empty, then red mountains, green land, blue water,
// in that order for colours of more than one channel. White (an erased cell) tells none: stNt.
constexpr TSurfaceType SurfaceTypeOfColor(TColor color)
{
  if (color == ColorWhite || color == ColorBlack)
    return stNt;
  if (RedOf(color) != 0)
    return stMn;
  if (GreenOf(color) != 0)
    return stLd;
  return stWt;
}

// The type stored in the settings as three flags; blue wins over green over red.
TSurfaceType SurfaceTypeFromFlags(bool rColor, bool gColor, bool bColor);
