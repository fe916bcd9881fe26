#pragma once
// Gradient noise on the plane (Perlin's improved noise with its quintic fade) from a seeded
// permutation, and its fractal sums: fBm for rolling land, ridged (Musgrave) for mountain chains.

#include <array>
#include <cstdint>

class TGradientNoise {
public:
  explicit TGradientNoise(std::uint64_t seed);
  // About -1..1, 0 at every lattice point.
  float At(float x, float y) const;

private:
  std::array<std::uint8_t, 512> Perm{};
};

// How the octaves of a fractal sum are laid: the first octave's wavelength in cells, each next
// one half as long and `Roughness` times as strong, down to about two cells.
struct TFractal {
  float FeatureSize = 64;
  float Roughness = 0.5f;
  int Octaves() const;
};

// The sum of octaves, normalised to about -1..1.
float Fbm(const TGradientNoise& noise, const TFractal& fractal, float x, float y);
// Ridges where the noise crosses zero, each octave weighted by the one before; about 0..1.
float Ridged(const TGradientNoise& noise, const TFractal& fractal, float x, float y);
