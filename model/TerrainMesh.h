#pragma once
// The map as a lit surface for the 3D view: one vertex per cell at its elevation, in the cell's
// colour, with a normal from its neighbours, and the triangles between them. A changed rectangle
// of cells is rebuilt in place, so a stroke sends only its own vertices again.

#include "CellRect.h"
#include "MapDocument.h"
#include "Relief.h"

#include <cstdint>
#include <vector>

// The relief shading's light in the mesh's world axes: x east (columns), y up, z south (rows); a
// unit vector towards the light.
constexpr float LightTowardX = float(LightDirection[0]);
constexpr float LightTowardY = float(LightDirection[2]);
constexpr float LightTowardZ = float(LightDirection[1]);

struct TMeshVertex {
  float Position[3];
  float Normal[3];
  // The cell's display colour; the fourth byte is 255 under the water surface, else 0.
  std::uint8_t Color[4];
};

// One full level range (255 steps) rises a quarter of the map's side by default.
constexpr float DefaultReliefShare = 0.25f;
// Height of one elevation step in cells for that default.
float DefaultVerticalScale(int mapSize);

class TTerrainMesh {
public:
  using TIndex = std::uint16_t;

  // The whole map of doc, each elevation step verticalScale cells high.
  void Build(const TMapDocument& doc, float verticalScale);
  // The cells of changed (clipped to the map) again, and the normals of the cells around them.
  // Returns the rectangle of vertices that changed, the rows of it to be sent again.
  TCellRect Update(const TMapDocument& doc, const TCellRect& changed);

  int Side() const { return MapSide; }
  float VerticalScale() const { return Scale; }
  const std::vector<TMeshVertex>& Vertices() const { return Verts; }
  // Two triangles per square between four cells, counter-clockwise seen from above.
  const std::vector<TIndex>& Indices() const { return Tris; }
  std::size_t VertexIndex(int x, int y) const { return std::size_t(y) * std::size_t(MapSide) + std::size_t(x); }
  // The map's sides closed down to the lowest elevation, so nothing shows through under the edge:
  // one triangle strip per side (north, east, south, west), two vertices per edge cell, the top
  // at the cell's surface or at the sea's for a cell under it, the bottom at the lowest level, in
  // the cell's colour and facing out. Update changes them with their edge cells.
  const std::vector<TMeshVertex>& Walls() const { return WallVerts; }
  static constexpr int WallSides = 4;
  std::size_t WallStart(int wall) const { return std::size_t(wall) * 2 * std::size_t(MapSide); }

private:
  int MapSide = 0;
  float Scale = 0.0f;
  std::vector<TMeshVertex> Verts;
  std::vector<TIndex> Tris;
  // Elevations in cells, the same layout as the vertices; the normals read them.
  std::vector<float> Heights;
  std::vector<TMeshVertex> WallVerts;

  void SetCell(const TMapDocument& doc, int x, int y);
  void SetWalls(const TCellRect& cells);
  void SetNormal(int x, int y);
  void BuildIndices();
};
