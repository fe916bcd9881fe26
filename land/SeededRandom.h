#pragma once
// A small seeded generator (SplitMix64) of our own: the same seed gives the same numbers on every
// build and library version, which std:: distributions do not promise.

#include <cstdint>

class TSeededRandom {
public:
  explicit TSeededRandom(std::uint64_t seed) : State(seed) {}

  std::uint64_t Next()
  {
    std::uint64_t z = (State += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // 0..bound-1 by a multiply and shift; the bias for bounds this small is far below notice.
  std::uint32_t Below(std::uint32_t bound) { return std::uint32_t(((Next() >> 32) * bound) >> 32); }
  // [0, 1) with 24 bits, exact in a float.
  float Unit() { return float(Next() >> 40) * (1.0f / 16777216.0f); }

private:
  std::uint64_t State;
};

// One seed from a few numbers, for streams that must not overlap (octaves, droplets of a stamp).
inline std::uint64_t MixedSeed(std::uint64_t a, std::uint64_t b)
{
  return TSeededRandom(a * 0x9E3779B97F4A7C15ull ^ (b + 0x632BE59BD9B4E019ull)).Next();
}
