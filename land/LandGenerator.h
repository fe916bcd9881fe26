#pragma once
// Land from noise: a height field from seeded fractal noise, its sea and mountain lines drawn so
// the water and mountain shares come out as asked, on the elevation scale; then the cells.

#include "CellBlock.h"
#include "Erosion.h"
#include "HeightField.h"

#include <cstdint>

struct TLandParams {
  int Size = 256;
  std::uint32_t Seed = 1;
  // The first octave's wavelength in cells.
  float FeatureSize = 64;
  // How strong each finer octave is beside the one before, 0..1.
  float Roughness = 0.5f;
  int WaterShare = 40;
  int MountainShare = 15;
  // The land falls to sea towards the edges, the outermost ring always water.
  bool Island = false;
  // Droplets let fall on the new land, from the same seed.
  int ErosionDroplets = 0;
  bool operator==(const TLandParams&) const = default;
};

constexpr std::uint32_t MaxSeed = 0x7FFFFFFF;
constexpr float MinFeatureSize = 2;
constexpr float MaxFeatureSize = 1024;
constexpr int MaxShare = 100;

// Empty when the parameters are good, else the name of the first one that is not (as the
// command line spells it, without dashes).
const char* LandParamsFault(const TLandParams& params);

// The field on the elevation scale: water cells at -1 and below, deeper away from the coast; land
// 0..255 up to the mountain line; mountains 256 and above.
THeightField GenerateField(const TLandParams& params);
// The field's cells: types and levels by the elevation rule, colours by the colour rule.
TCellBlock CellsOfField(const THeightField& field);
// Both, with the erosion the parameters ask for in between.
TCellBlock GenerateLand(const TLandParams& params);
// The land's cells shaded as the relief shows them, row-major: the generator's preview.
std::vector<TColor> ReliefPicture(const TCellBlock& land);
