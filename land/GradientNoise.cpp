/*
 * Builds seeded gradient noise on the plane and sums its octaves into fractal rows. The
 * constructor shuffles 0..255 with the seeded generator and lays the result twice into Perm. That
 * lets Row index Perm[xi + 1] and Perm[a + 1] without wrapping, and every index stays below 512.
 * Row hashes each sample's four lattice corners through Perm and blends their gradients by the
 * faded fractions, working out the row's y part once. FbmRow and RidgedRow call Row once per
 * octave, doubling the frequency and scaling the amplitude by Roughness, then divide by the summed
 * amplitudes.
 */
#include "GradientNoise.h"

#include "SeededRandom.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

namespace {

constexpr int MaxOctaves = 10;
constexpr float FinestWave = 4.0f;
// Each octave is moved off the lattice of the one before, so their zeros do not line up.
constexpr float OctaveShift = 37.17f;
constexpr float RidgeShift = 0.5f;
constexpr float RidgeOffset = 1.0f;
constexpr float RidgeGain = 2.0f;

float Fade(float t)
{
  // The curve 6t^5 - 15t^4 + 10t^3 has slope and curvature zero at both ends, so neighbouring
  // cells join without creases; t = 0.5 gives 0.125 * 4 = 0.5.
  return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
}

float Lerp(float a, float b, float t)
{
  return a + t * (b - a);
}

// One of eight directions: the four diagonals and the four axes, looked up rather than switched on
// (the hash is random, so a branch would miss half the time).
constexpr float GradientX[8] = {1, -1, 1, -1, 1, -1, 0, 0};
constexpr float GradientY[8] = {1, 1, -1, -1, 0, 0, 1, -1};

float Gradient(std::uint8_t hash, float x, float y)
{
  return GradientX[hash & 7] * x + GradientY[hash & 7] * y;
}

// Truncation, one less below zero: the floor without a call.
int Floor(float v)
{
  // For -1.5, int gives -1, which is above -1.5, so the result is -2; for -2.0 nothing is taken
  // off.
  return int(v) - (v < float(int(v)));
}

} // namespace

TGradientNoise::TGradientNoise(std::uint64_t seed)
{
  std::array<std::uint8_t, 256> p{};
  std::iota(p.begin(), p.end(), std::uint8_t(0));
  TSeededRandom random(seed);
  // Fisher-Yates: each slot from the top swaps with one at or below it, so every order of 0..255
  // can come out.
  for (std::uint32_t i = 255; i > 0; --i)
    std::swap(p[i], p[random.Below(i + 1)]);
  for (std::size_t i = 0; i < Perm.size(); ++i)
    Perm[i] = p[i & 255];
}

float TGradientNoise::At(float x, float y) const
{
  float out = 0;
  // A one-sample row: with only i = 0 the step is never used.
  Row(x, 0, y, std::span(&out, 1));
  return out;
}

void TGradientNoise::Row(float x0, float step, float y, std::span<float> out) const
{
  const int iy = Floor(y);
  // Masking makes the lattice repeat every 256 cells, and negative rows work too: -1 & 255 is 255.
  const int yi = iy & 255;
  const float fy = y - float(iy);
  const float v = Fade(fy);
  for (std::size_t i = 0; i < out.size(); ++i) {
    float x = x0 + float(i) * step;
    const int ix = Floor(x);
    const int xi = ix & 255;
    x -= float(ix);
    const float u = Fade(x);
    // Hashes for columns xi and xi + 1 with the row added; one more than each gives the corner in
    // the row above.
    const int a = Perm[std::size_t(xi)] + yi;
    const int b = Perm[std::size_t(xi + 1)] + yi;
    // Each corner's gradient is dotted with the offset from that corner, so at a lattice point (x
    // = fy = 0) every term is zero.
    const float bottom = Lerp(Gradient(Perm[std::size_t(a)], x, fy), Gradient(Perm[std::size_t(b)], x - 1, fy), u);
    const float top =
      Lerp(Gradient(Perm[std::size_t(a + 1)], x, fy - 1), Gradient(Perm[std::size_t(b + 1)], x - 1, fy - 1), u);
    out[i] = Lerp(bottom, top, v);
  }
}

int TFractal::Octaves() const
{
  int octaves = 1;
  // For FeatureSize 64, the waves 32, 16, 8 and 4 each add one, giving 5 octaves; a FeatureSize
  // below 8 gives 1.
  for (float wave = FeatureSize / 2; wave >= FinestWave && octaves < MaxOctaves; wave *= 0.5f)
    ++octaves;
  return octaves;
}

void FbmRow(const TGradientNoise& noise, const TFractal& fractal, int y, std::span<float> out, std::span<float> scratch)
{
  std::fill(out.begin(), out.end(), 0.0f);
  float frequency = 1.0f / fractal.FeatureSize;
  float amplitude = 1.0f;
  float total = 0.0f;
  const int octaves = fractal.Octaves();
  for (int o = 0; o < octaves; ++o) {
    const float shift = OctaveShift * float(o);
    // The shift moves both the row's start and its y, so each octave samples a different stretch
    // of the noise.
    noise.Row(shift, frequency, float(y) * frequency + shift, scratch);
    for (std::size_t i = 0; i < out.size(); ++i)
      out[i] += amplitude * scratch[i];
    total += amplitude;
    amplitude *= fractal.Roughness;
    frequency *= 2.0f;
  }
  // The first amplitude is 1, so the total is never zero; with Roughness 0.5 and 5 octaves it is
  // 1.9375.
  for (float& v : out)
    v /= total;
}

void RidgedRow(const TGradientNoise& noise, const TFractal& fractal, int y, std::span<float> out, std::span<float> scratch)
{
  std::fill(out.begin(), out.end(), 0.0f);
  // Every weight starts at 1, so the first octave's ridges count in full.
  std::vector<float> weight(out.size(), 1.0f);
  float frequency = 1.0f / fractal.FeatureSize;
  float amplitude = 1.0f;
  float total = 0.0f;
  const int octaves = fractal.Octaves();
  for (int o = 0; o < octaves; ++o) {
    const float shift = OctaveShift * float(o) + RidgeShift;
    noise.Row(shift, frequency, float(y) * frequency - shift, scratch);
    for (std::size_t i = 0; i < out.size(); ++i) {
      // 1 - |noise| peaks at 1 where the noise crosses zero. Squared and times the last weight, it
      // keeps finer ridges mostly where coarser ones stand.
      float signal = RidgeOffset - std::abs(scratch[i]);
      signal *= signal * weight[i];
      // A signal of 0.3 gives the next octave a weight of 0.6; any signal of 0.5 or more gives 1.
      weight[i] = std::clamp(signal * RidgeGain, 0.0f, 1.0f);
      out[i] += amplitude * signal;
    }
    total += amplitude;
    amplitude *= fractal.Roughness;
    frequency *= 2.0f;
  }
  for (float& v : out)
    v /= total;
}
