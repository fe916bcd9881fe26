#pragma once
// Gradient noise on the plane (Perlin's improved noise with its quintic fade) from a seeded
// permutation, and its fractal sums: fBm for rolling land, ridged (Musgrave) for mountain chains.

#include <array>
#include <cstdint>
#include <span>

class TGradientNoise {
public:
  explicit TGradientNoise(std::uint64_t seed);
  // About -1..1, 0 at every lattice point.
  float At(float x, float y) const;
  // At(x0 + i * step, y) for each i of out, the row's part of the work done once.
  void Row(float x0, float step, float y, std::span<float> out) const;

private:
  std::array<std::uint8_t, 512> Perm{};
};

// How the octaves of a fractal sum are laid: the first octave's wavelength in cells, each next
// one half as long and `Roughness` times as strong, down to about four cells (finer ones, sampled
// once a cell, would be little but aliasing).
struct TFractal {
  float FeatureSize = 64;
  float Roughness = 0.5f;
  int Octaves() const;
};

// The sums at cells (0..n-1, y), n the size of out. Fbm: the octaves added, normalised to about
// -1..1. Ridged: ridges where the noise crosses zero, each octave weighted by the one before;
// about 0..1. scratch holds n floats for the ridged sum's weights.
void FbmRow(const TGradientNoise& noise, const TFractal& fractal, int y, std::span<float> out,
            std::span<float> scratch);
void RidgedRow(const TGradientNoise& noise, const TFractal& fractal, int y, std::span<float> out,
               std::span<float> scratch);
