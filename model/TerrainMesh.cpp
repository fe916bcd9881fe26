/*
 * Turns the map into a lit mesh for the 3D view. Build sizes the vertex, height and wall buffers
 * and the triangle indices only when the map's side changes, then refreshes every cell through
 * Update. Update rewrites the vertices of a changed rectangle, then the normals of that rectangle
 * and the ring around it, then the wall vertices of any map edge inside it. Heights keeps each
 * cell's scaled elevation apart from the vertices, and the normals read it from there.
 */
#include "TerrainMesh.h"

#include "Elevation.h"

#include <algorithm>
#include <cmath>

namespace {

// The fourth colour byte of a cell under the water surface.
constexpr std::uint8_t Wet = 255;

} // namespace

float DefaultVerticalScale(int mapSize)
{
  // For example, a map side of 256 gives 256 * 0.25 / 255, about 0.25 cells per step, so the full
  // 255-step range rises 64 cells.
  return float(mapSize) * DefaultReliefShare / float(MaxLevel);
}

void TTerrainMesh::Build(const TMapDocument& doc, float verticalScale)
{
  const int side = std::clamp(doc.MapSize, 0, MaxMapSize);
  Scale = verticalScale;
  const std::size_t count = std::size_t(side) * std::size_t(side);
  // The buffers are kept and reused while the side stays the same; only a new side reallocates
  // them and rebuilds the triangles.
  if (side != MapSide || Verts.size() != count) {
    MapSide = side;
    Verts.assign(count, TMeshVertex{});
    Heights.assign(count, 0.0f);
    WallVerts.assign(std::size_t(WallSides) * 2 * std::size_t(side), TMeshVertex{});
    BuildIndices();
  }
  if (side == 0)
    return;
  Update(doc, TCellRect{0, 0, side - 1, side - 1});
}

TCellRect TTerrainMesh::Update(const TMapDocument& doc, const TCellRect& changed)
{
  const int last = MapSide - 1;
  // A rectangle that is empty, or lies wholly off the map, changes nothing and returns an empty
  // rectangle.
  if (changed.Empty() || MapSide == 0 || changed.Right < 0 || changed.Bottom < 0 || changed.Left > last ||
      changed.Top > last)
    return {};
  const TCellRect cells{std::max(changed.Left, 0), std::max(changed.Top, 0), std::min(changed.Right, last),
                        std::min(changed.Bottom, last)};
  // Every height must be set before any normal is taken, because SetNormal reads its neighbours'
  // Heights.
  for (int y = cells.Top; y <= cells.Bottom; ++y)
    for (int x = cells.Left; x <= cells.Right; ++x)
      SetCell(doc, x, y);
  // A cell's normal leans on its four neighbours, so the ring around the change turns too.
  const TCellRect ring{std::max(cells.Left - 1, 0), std::max(cells.Top - 1, 0), std::min(cells.Right + 1, last),
                       std::min(cells.Bottom + 1, last)};
  // For example, changed {5,5,5,5} turns the normals of {4,4,6,6}; at the corner {0,0,0,0} the
  // ring is clipped to {0,0,1,1}.
  for (int y = ring.Top; y <= ring.Bottom; ++y)
    for (int x = ring.Left; x <= ring.Right; ++x)
      SetNormal(x, y);
  SetWalls(cells);
  return ring;
}

void TTerrainMesh::SetWalls(const TCellRect& cells)
{
  const int last = MapSide - 1;
  const float bottom = float(LowestElevation) * Scale;
  struct TWall {
    bool Along;  // along a row (north, south) or a column (east, west)
    int At;      // that row or column
    float Out[3];
  };
  const TWall walls[WallSides] = {
    {true, 0, {0.0f, 0.0f, -1.0f}}, {false, last, {1.0f, 0.0f, 0.0f}},
    {true, last, {0.0f, 0.0f, 1.0f}}, {false, 0, {-1.0f, 0.0f, 0.0f}},
  };
  for (int w = 0; w < WallSides; ++w) {
    const TWall& wall = walls[w];
    const int lineFirst = wall.Along ? cells.Top : cells.Left;
    const int lineLast = wall.Along ? cells.Bottom : cells.Right;
    // A wall is refreshed only when its row or column lies inside the changed cells.
    if (wall.At < lineFirst || wall.At > lineLast)
      continue;
    const int first = wall.Along ? cells.Left : cells.Top;
    const int end = wall.Along ? cells.Right : cells.Bottom;
    for (int i = first; i <= end; ++i) {
      const TMeshVertex& cell = Verts[wall.Along ? VertexIndex(i, wall.At) : VertexIndex(wall.At, i)];
      // Each edge cell i owns two wall vertices, top then bottom, at WallStart(w) + 2i.
      TMeshVertex* pair = &WallVerts[WallStart(w) + 2 * std::size_t(i)];
      for (int k = 0; k < 2; ++k) {
        pair[k] = cell;
        std::copy_n(wall.Out, 3, pair[k].Normal);
      }
      // The water's side rises to the sea's surface, so the sea has a wall to be seen against.
      pair[0].Position[1] = std::max(cell.Position[1], 0.0f);
      pair[1].Position[1] = bottom;
    }
  }
}

void TTerrainMesh::SetCell(const TMapDocument& doc, int x, int y)
{
  const TColor color = doc.GetCellColor(x, y);
  const TSurfaceType type = SurfaceTypeOfColor(color);
  const float height = float(ElevationOf(type, doc.GetHeight(x, y))) * Scale;
  const std::size_t i = VertexIndex(x, y);
  Heights[i] = height;
  TMeshVertex& v = Verts[i];
  v.Position[0] = float(x);
  v.Position[1] = height;
  v.Position[2] = float(y);
  v.Color[0] = RedOf(color);
  v.Color[1] = GreenOf(color);
  v.Color[2] = BlueOf(color);
  // The alpha byte marks water, so a cell's vertex says whether it lies under the sea.
  v.Color[3] = type == stWt ? Wet : 0;
}

void TTerrainMesh::SetNormal(int x, int y)
{
  const int last = MapSide - 1;
  const int x0 = std::max(x - 1, 0);
  const int x1 = std::min(x + 1, last);
  const int y0 = std::max(y - 1, 0);
  const int y1 = std::min(y + 1, last);
  // Central differences, one-sided at the map's edge.
  const float dx = x1 > x0 ? (Heights[VertexIndex(x1, y)] - Heights[VertexIndex(x0, y)]) / float(x1 - x0) : 0.0f;
  const float dz = y1 > y0 ? (Heights[VertexIndex(x, y1)] - Heights[VertexIndex(x, y0)]) / float(y1 - y0) : 0.0f;
  // The normal is (-dx, 1, -dz) made unit length; on a one-cell map both differences are 0 and it
  // points straight up.
  const float length = std::sqrt(dx * dx + 1.0f + dz * dz);
  float* n = Verts[VertexIndex(x, y)].Normal;
  n[0] = -dx / length;
  n[1] = 1.0f / length;
  n[2] = -dz / length;
}

void TTerrainMesh::BuildIndices()
{
  Tris.clear();
  // With fewer than two cells per side there is no square between four cells, so there are no
  // triangles.
  if (MapSide < 2)
    return;
  const std::size_t squares = std::size_t(MapSide - 1) * std::size_t(MapSide - 1);
  Tris.reserve(squares * 6);
  for (int y = 0; y + 1 < MapSide; ++y)
    for (int x = 0; x + 1 < MapSide; ++x) {
      const auto nw = TIndex(VertexIndex(x, y));
      const auto ne = TIndex(VertexIndex(x + 1, y));
      const auto sw = TIndex(VertexIndex(x, y + 1));
      const auto se = TIndex(VertexIndex(x + 1, y + 1));
      // Seen from above (y up, z south) counter-clockwise.
      Tris.insert(Tris.end(), {nw, sw, ne, ne, sw, se});
    }
}
