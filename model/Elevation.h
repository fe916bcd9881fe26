#pragma once
// One elevation scale for every cell, as the legend reads from its top down: mountains above land
// above sea level above water. Water at level L is -L, empty 0, land L, mountains 256 + L; a
// heightmap stores it as a 16-bit sample, 0 the deepest water and 65535 the highest mountain.

#include "DrawingState.h"

#include <cstdint>

constexpr int LowestElevation = -255;
constexpr int HighestElevation = 511;
constexpr int MountainBase = 256;

int ElevationOf(TSurfaceType type, int level);

// v = round((e + 255) * 65535 / 766), e clamped to the scale.
std::uint16_t SampleForElevation(int elevation);
// The exact inverse: every sample the forward function gives comes back as its elevation.
int ElevationForSample(std::uint16_t sample);

// The type an elevation alone tells (below 0 water, 0..255 land, above mountains) and its level.
TPick PickFromElevation(int elevation);
// The level a cell of a known type takes from an elevation, clamped to 0..255.
int LevelAtElevation(TSurfaceType type, int elevation);
