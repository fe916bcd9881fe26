#pragma once
// Erosion of a height field: droplets of water that run downhill with inertia, carry material off
// where they speed up and lay it down where they slow, fill a pit or reach water (Beyer's particle
// method); then material sliding to lower neighbours while a slope is steeper than the talus.
// Walls and everything outside the field are never entered; material is moved, never made.

#include "HeightField.h"

#include <cstdint>
#include <functional>

struct TErosion {
  int Droplets = 50000;
  // How much each droplet takes and lays down, 1 the usual.
  float Strength = 1.0f;
  int ThermalPasses = 0;
  std::uint64_t Seed = 1;
};

// The droplets a run may hold; more would only take longer than anyone waits.
constexpr int MaxDroplets = 10'000'000;
constexpr int MaxThermalPasses = 1000;
constexpr float MinStrength = 0.0f;
constexpr float MaxStrength = 10.0f;

// Told how far a run is (done of total) now and then; false stops it.
using TErosionProgress = std::function<bool(long long done, long long total)>;

// Where droplets start: a rectangle of the field's cells (inclusive).
struct TDropArea {
  int Left, Top, Right, Bottom;
};

// The droplets fall at random cells of the area; false when the progress stopped the run, the
// field then half worn (callers work on a copy).
bool ErodeHydraulic(THeightField& field, const TErosion& erosion, TDropArea area,
                    const TErosionProgress& progress = {});
bool ErodeThermal(THeightField& field, int passes, const TErosionProgress& progress = {});
// Both, hydraulic first, over the whole field; progress counts droplets and passes alike.
bool Erode(THeightField& field, const TErosion& erosion, const TErosionProgress& progress = {});
