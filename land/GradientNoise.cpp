#include "GradientNoise.h"

#include "SeededRandom.h"

#include <cmath>
#include <numeric>

namespace {

constexpr int MaxOctaves = 10;
// Each octave is moved off the lattice of the one before, so their zeros do not line up.
constexpr float OctaveShift = 37.17f;
constexpr float RidgeOffset = 1.0f;
constexpr float RidgeGain = 2.0f;

float Fade(float t)
{
  return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
}

float Lerp(float a, float b, float t)
{
  return a + t * (b - a);
}

// One of eight directions: the four axes and the four diagonals.
float Gradient(std::uint8_t hash, float x, float y)
{
  switch (hash & 7) {
  case 0: return x + y;
  case 1: return -x + y;
  case 2: return x - y;
  case 3: return -x - y;
  case 4: return x;
  case 5: return -x;
  case 6: return y;
  default: return -y;
  }
}

} // namespace

TGradientNoise::TGradientNoise(std::uint64_t seed)
{
  std::array<std::uint8_t, 256> p{};
  std::iota(p.begin(), p.end(), std::uint8_t(0));
  TSeededRandom random(seed);
  for (std::uint32_t i = 255; i > 0; --i)
    std::swap(p[i], p[random.Below(i + 1)]);
  for (std::size_t i = 0; i < Perm.size(); ++i)
    Perm[i] = p[i & 255];
}

float TGradientNoise::At(float x, float y) const
{
  const float fx = std::floor(x);
  const float fy = std::floor(y);
  const int xi = int(fx) & 255;
  const int yi = int(fy) & 255;
  x -= fx;
  y -= fy;
  const float u = Fade(x);
  const float v = Fade(y);
  const int a = Perm[std::size_t(xi)] + yi;
  const int b = Perm[std::size_t(xi + 1)] + yi;
  const float bottom = Lerp(Gradient(Perm[std::size_t(a)], x, y), Gradient(Perm[std::size_t(b)], x - 1, y), u);
  const float top =
    Lerp(Gradient(Perm[std::size_t(a + 1)], x, y - 1), Gradient(Perm[std::size_t(b + 1)], x - 1, y - 1), u);
  return Lerp(bottom, top, v);
}

int TFractal::Octaves() const
{
  int octaves = 1;
  for (float wave = FeatureSize; wave > 2.0f && octaves < MaxOctaves; wave *= 0.5f)
    ++octaves;
  return octaves;
}

float Fbm(const TGradientNoise& noise, const TFractal& fractal, float x, float y)
{
  float frequency = 1.0f / fractal.FeatureSize;
  float amplitude = 1.0f;
  float sum = 0.0f;
  float total = 0.0f;
  const int octaves = fractal.Octaves();
  for (int o = 0; o < octaves; ++o) {
    const float shift = OctaveShift * float(o);
    sum += amplitude * noise.At(x * frequency + shift, y * frequency + shift);
    total += amplitude;
    amplitude *= fractal.Roughness;
    frequency *= 2.0f;
  }
  return sum / total;
}

float Ridged(const TGradientNoise& noise, const TFractal& fractal, float x, float y)
{
  float frequency = 1.0f / fractal.FeatureSize;
  float amplitude = 1.0f;
  float weight = 1.0f;
  float sum = 0.0f;
  float total = 0.0f;
  const int octaves = fractal.Octaves();
  for (int o = 0; o < octaves; ++o) {
    const float shift = OctaveShift * float(o) + 0.5f;
    float signal = RidgeOffset - std::fabs(noise.At(x * frequency + shift, y * frequency - shift));
    signal *= signal * weight;
    weight = std::fmin(std::fmax(signal * RidgeGain, 0.0f), 1.0f);
    sum += amplitude * signal;
    total += amplitude;
    amplitude *= fractal.Roughness;
    frequency *= 2.0f;
  }
  return sum / total;
}
