#pragma once
// A rectangle of heights on the elevation scale (water -L, land L, mountains 256 + L) as floats,
// with the cells nothing may enter or leave: the walls.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

struct THeightField {
  int Width = 0;
  int Height = 0;
  // Row-major: (x, y) at y * Width + x.
  std::vector<float> Elevation;
  std::vector<std::uint8_t> Wall;

  THeightField() = default;
  THeightField(int width, int height)
    : Width(width), Height(height), Elevation(std::size_t(width) * std::size_t(height), 0.0f),
      Wall(Elevation.size(), 0)
  {
  }
  std::size_t Index(int x, int y) const { return std::size_t(y) * std::size_t(Width) + std::size_t(x); }
  float At(int x, int y) const { return Elevation[Index(x, y)]; }
  bool operator==(const THeightField&) const = default;
};

// The elevation a cell takes from a height: rounded to the nearest step (halves away from zero),
// within the scale.
inline int ElevationOfHeight(float height)
{
  constexpr long Lowest = -255;
  constexpr long Highest = 511;
  return int(std::clamp(std::lround(height), Lowest, Highest));
}
