#pragma once
// Shaded relief: each cell's colour lit by the slope of the land around it, the light from the
// north-west and 45 degrees high, heights on the engine export's elevation scale.

#include "CellRect.h"
#include "Color.h"
#include "MapDocument.h"

#include <array>
#include <vector>

// A unit vector toward the light: x east, y south (down the map), z up. North-west, 45 degrees high.
inline constexpr std::array<double, 3> LightDirection{-0.5, -0.5, 0.70710678118654752};
// Cell widths one elevation step rises: a painted step of tens of levels reads as a slope, not a wall.
constexpr double ReliefHeightPerStep = 0.05;

// The light falling on a surface of slopes dzdx, dzdy (elevation steps per cell), relative to
// flat land: 1 on the flat, above 1 facing the light, down to 0 turned away from it.
double ReliefLight(double dzdx, double dzdy);
// A colour lit by ReliefLight: each channel scaled and rounded, at most 255.
TColor ShadedColor(TColor color, double light);

// The shaded colour of every cell of the map square, kept in step with the cells' changes.
class TReliefShading {
public:
  // Every cell again, for a new map or size.
  void ShadeAll(const TMapDocument& doc);
  // The cells of a change and their neighbours, whose slopes it changed; returns those cells.
  TCellRect ShadeChanged(const TMapDocument& doc, const TCellRect& changed);
  TColor At(int x, int y) const { return Colors[std::size_t(y) * MaxMapSize + std::size_t(x)]; }
  const TColor* Row(int y) const { return Colors.data() + std::size_t(y) * MaxMapSize; }

private:
  std::vector<TColor> Colors = std::vector<TColor>(std::size_t(MaxMapSize) * MaxMapSize, ColorBlack);
  // Elevations of the map square, kept beside the colours so a change reads no colour twice.
  std::vector<int> Elevations = std::vector<int>(std::size_t(MaxMapSize) * MaxMapSize, 0);
  int Size = 0;
  void ReadElevations(const TMapDocument& doc, const TCellRect& cells);
  void Shade(const TMapDocument& doc, const TCellRect& cells);
};
