/*
 * Builds a 256-entry lookup table that maps each 8-bit sample through the gAMA exponent, rounded
 * and clamped to 0..255.
 */
#include "PngGamma.h"

#include <cmath>

namespace {

constexpr double GammaScale = 100000.0;
constexpr double DisplayGamma = 2.2;
constexpr double MaxSample = 255.0;

} // namespace

TPngGammaTable PngGammaTable(std::uint32_t gamma)
{
  TPngGammaTable table{};
  for (int v = 0; v < 256; ++v)
    table[std::size_t(v)] = std::uint8_t(v);
  if (gamma == 0)
    return table;
  // g = 100000 gives an exponent of 1 / 2.2, mapping 128 to 186; g = 45455 gives an exponent just
  // under 1, almost the identity.
  const double exponent = GammaScale / (DisplayGamma * double(gamma));
  for (int v = 0; v < 256; ++v) {
    const double mapped = std::round(MaxSample * std::pow(double(v) / MaxSample, exponent));
    table[std::size_t(v)] = std::uint8_t(mapped < 0 ? 0 : (mapped > MaxSample ? MaxSample : mapped));
  }
  return table;
}
