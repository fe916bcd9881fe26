/*
 * Computes zlib's Adler-32: s1 is the byte sum and s2 the sum of every running s1, both modulo
 * 65521, packed as s2 << 16 | s1. When built with SSE2, whole 16-byte steps take a vector path and
 * the remaining bytes fall to the byte loop; both reduce after at most AdlerBlock bytes.
 */
#include "PngAdler32.h"

#if defined(__SSE2__) && !defined(VELTRANA_PORTABLE)
#include <emmintrin.h>
#endif

namespace {

constexpr std::uint32_t AdlerModulus = 65521;
// The most bytes whose sums cannot overflow 32 bits before the modulus is taken.
constexpr std::size_t AdlerBlock = 5552;
// Bytes in one SSE2 register, the width of one vector step.
constexpr std::size_t Lane = 16;

} // namespace

std::uint32_t UpdateAdler32(std::uint32_t adler, const std::uint8_t* data, std::size_t length)
{
  std::uint64_t s1 = adler & 0xFFFF;
  std::uint64_t s2 = adler >> 16;
#if defined(__SSE2__) && !defined(VELTRANA_PORTABLE)
  const __m128i zero = _mm_setzero_si128();
  const __m128i weightsHigh = _mm_setr_epi16(16, 15, 14, 13, 12, 11, 10, 9);
  const __m128i weightsLow = _mm_setr_epi16(8, 7, 6, 5, 4, 3, 2, 1);
  while (length >= Lane) {
    // This is a whole number of 16-byte steps, at most 5552 bytes (347 steps). With 40 bytes left
    // it takes 32 and leaves 8 for the byte loop.
    const std::size_t n = (length < AdlerBlock ? length : AdlerBlock) / Lane * Lane;
    length -= n;
    // Every byte of the block adds the block's starting s1 to s2 once, so that contribution is
    // added here for all n bytes at once.
    s2 += s1 * n;
    __m128i sum = zero;      // bytes so far, in two 64-bit lanes
    __m128i prefix = zero;   // sum before each 16-byte step, added up
    __m128i weighted = zero; // each byte times its distance from the step's end
    for (std::size_t i = 0; i < n; i += Lane) {
      prefix = _mm_add_epi64(prefix, sum);
      const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
      sum = _mm_add_epi64(sum, _mm_sad_epu8(v, zero));
      // The first eight bytes of a step stay in s2 for 16 down to 9 additions and the last eight
      // for 8 down to 1. madd multiplies the bytes by these weights and adds them in pairs.
      weighted = _mm_add_epi32(weighted, _mm_madd_epi16(_mm_unpacklo_epi8(v, zero), weightsHigh));
      weighted = _mm_add_epi32(weighted, _mm_madd_epi16(_mm_unpackhi_epi8(v, zero), weightsLow));
    }
    data += n;
    alignas(16) std::uint64_t sums[2], prefixes[2];
    alignas(16) std::uint32_t weights[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(sums), sum);
    _mm_store_si128(reinterpret_cast<__m128i*>(prefixes), prefix);
    _mm_store_si128(reinterpret_cast<__m128i*>(weights), weighted);
    // For 16 bytes of 1 from s1 = 1 and s2 = 0: s2 = 16 + 16 * 0 + (16 + 15 + ... + 1) = 152. The
    // byte loop gives the same: 2 + 3 + ... + 17.
    s2 += Lane * (prefixes[0] + prefixes[1]) + std::uint64_t(weights[0]) + weights[1] + weights[2] + weights[3];
    s1 += sums[0] + sums[1];
    s1 %= AdlerModulus;
    s2 %= AdlerModulus;
  }
#endif
  while (length > 0) {
    const std::size_t n = length < AdlerBlock ? length : AdlerBlock;
    for (std::size_t i = 0; i < n; ++i) {
      s1 += data[i];
      s2 += s1;
    }
    data += n;
    length -= n;
    s1 %= AdlerModulus;
    s2 %= AdlerModulus;
  }
  return std::uint32_t(s1 | (s2 << 16));
}
