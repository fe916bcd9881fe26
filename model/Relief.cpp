/*
 * Lights each cell's colour by the slope of the elevations around it. ShadeAll reads every
 * elevation, then shades all. ShadeChanged rereads only the changed cells but reshades them and a
 * one-cell border, since a neighbour's slope uses them. Both arrays use the stride MaxMapSize at
 * any map size.
 */
#include "Relief.h"

#include "Elevation.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int ChannelMax = 255;

std::uint8_t LitChannel(std::uint8_t channel, double light)
{
  // Rounded to the nearest and capped at 255, since light above 1 brightens; ReliefLight never
  // gives below 0.
  return std::uint8_t(std::min<long>(std::lround(channel * light), ChannelMax));
}

} // namespace

double ReliefLight(double dzdx, double dzdy)
{
  // The unnormalised normal (nx, ny, 1); for flat land lit equals LightDirection[2], so the result
  // is 1.
  const double nx = -ReliefHeightPerStep * dzdx;
  const double ny = -ReliefHeightPerStep * dzdy;
  const double length = std::sqrt(nx * nx + ny * ny + 1.0);
  const double lit = (nx * LightDirection[0] + ny * LightDirection[1] + LightDirection[2]) / length;
  return std::max(lit, 0.0) / LightDirection[2];
}

TColor ShadedColor(TColor color, double light)
{
  return RGBColor(LitChannel(RedOf(color), light), LitChannel(GreenOf(color), light), LitChannel(BlueOf(color), light));
}

void TReliefShading::ShadeAll(const TMapDocument& doc)
{
  Size = doc.MapSize;
  if (Size <= 0)
    return;
  TCellRect all;
  // Two full-width runs, the top row and the bottom row, make the rectangle cover the whole
  // square.
  all.AddRun(0, 0, Size - 1);
  all.AddRun(Size - 1, 0, Size - 1);
  ReadElevations(doc, all);
  Shade(doc, all);
}

TCellRect TReliefShading::ShadeChanged(const TMapDocument& doc, const TCellRect& changed)
{
  // At another size every stored elevation may be stale, so all is reshaded; the changed rectangle
  // is returned as given.
  if (doc.MapSize != Size) {
    ShadeAll(doc);
    return changed;
  }
  TCellRect around;
  if (changed.Empty() || Size <= 0)
    return around;
  ReadElevations(doc, changed);
  around.AddRun(std::max(changed.Top - 1, 0), std::max(changed.Left - 1, 0), std::min(changed.Right + 1, Size - 1));
  around.AddRun(std::min(changed.Bottom + 1, Size - 1), around.Left, around.Right);
  Shade(doc, around);
  return around;
}

void TReliefShading::ReadElevations(const TMapDocument& doc, const TCellRect& cells)
{
  for (int y = cells.Top; y <= cells.Bottom; ++y)
    for (int x = cells.Left; x <= cells.Right; ++x)
      Elevations[std::size_t(y) * MaxMapSize + std::size_t(x)] =
        ElevationOf(SurfaceTypeOfColor(doc.GetCellColor(x, y)), doc.GetHeight(x, y));
}

void TReliefShading::Shade(const TMapDocument& doc, const TCellRect& cells)
{
  const auto elevation = [this](int x, int y) { return Elevations[std::size_t(y) * MaxMapSize + std::size_t(x)]; };
  // Central differences, one-sided at the map's edges.
  for (int y = cells.Top; y <= cells.Bottom; ++y) {
    const int up = std::max(y - 1, 0);
    const int down = std::min(y + 1, Size - 1);
    for (int x = cells.Left; x <= cells.Right; ++x) {
      const int left = std::max(x - 1, 0);
      const int right = std::min(x + 1, Size - 1);
      const double dzdx = double(elevation(right, y) - elevation(left, y)) / (right - left);
      const double dzdy = double(elevation(x, down) - elevation(x, up)) / (down - up);
      Colors[std::size_t(y) * MaxMapSize + std::size_t(x)] = ShadedColor(doc.GetCellColor(x, y), ReliefLight(dzdx, dzdy));
    }
  }
}
