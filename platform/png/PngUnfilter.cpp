/*
 * Reverses the Sub, Up, Average and Paeth filters on one row in place, reading left bytes from the
 * row itself as they are restored and upper bytes from the previous row; a null previous row
 * counts as zeros. Sub on four-byte pixels has a vector path and a four-lanes-in-a-word path.
 */
#include "PngUnfilter.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#if defined(__SSE2__) && !defined(VELTRANA_PORTABLE)
#include <emmintrin.h>
#endif

namespace {

void UndoSub(std::uint8_t* row, std::size_t n, std::size_t bpp)
{
#if defined(__SSE2__) && !defined(VELTRANA_PORTABLE)
  if (bpp == 4) {
    // Four pixels at a time: a prefix sum over the lanes, then the last pixel of the block before.
    __m128i left = _mm_setzero_si128();
    std::size_t i = 0;
    for (; i + 16 <= n; i += 16) {
      __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + i));
      // For four pixels a, b, c, d the two shifted adds give a, a+b, a+b+c, a+b+c+d; adding the
      // previous block's last pixel, broadcast to every lane, completes the running sum.
      x = _mm_add_epi8(x, _mm_slli_si128(x, 4));
      x = _mm_add_epi8(x, _mm_slli_si128(x, 8));
      x = _mm_add_epi8(x, left);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(row + i), x);
      left = _mm_shuffle_epi32(x, _MM_SHUFFLE(3, 3, 3, 3));
    }
    // Leftover bytes one at a time; when no whole block fitted this starts at the second pixel.
    for (i = std::max<std::size_t>(i, bpp); i < n; ++i)
      row[i] = std::uint8_t(row[i] + row[i - bpp]);
    return;
  }
#endif
  if (bpp == 4) {
    // Four lanes at once: byte-wise add without carries between lanes.
    std::uint32_t left = 0;
    for (std::size_t i = 0; i + 4 <= n; i += 4) {
      std::uint32_t cur;
      std::memcpy(&cur, row + i, 4);
      // Adds the low seven bits of each byte, then sets the top bit by xor, so no carry crosses
      // into the next byte.
      const std::uint32_t sum = ((cur & 0x7F7F7F7Fu) + (left & 0x7F7F7F7Fu)) ^ ((cur ^ left) & 0x80808080u);
      std::memcpy(row + i, &sum, 4);
      left = sum;
    }
    return;
  }
  for (std::size_t i = bpp; i < n; ++i)
    row[i] = std::uint8_t(row[i] + row[i - bpp]);
}

void UndoUp(std::uint8_t* row, const std::uint8_t* prev, std::size_t n)
{
  for (std::size_t i = 0; i < n; ++i)
    row[i] = std::uint8_t(row[i] + prev[i]);
}

void UndoAverage(std::uint8_t* row, const std::uint8_t* prev, std::size_t n, std::size_t bpp)
{
  const std::size_t head = bpp < n ? bpp : n;
  // No row above: each byte adds only half its left neighbour.
  if (prev == nullptr) {
    for (std::size_t i = bpp; i < n; ++i)
      row[i] = std::uint8_t(row[i] + (row[i - bpp] >> 1));
    return;
  }
  // The first pixel has no left neighbour, so it adds half the byte above.
  for (std::size_t i = 0; i < head; ++i)
    row[i] = std::uint8_t(row[i] + (prev[i] >> 1));
  for (std::size_t i = bpp; i < n; ++i)
    row[i] = std::uint8_t(row[i] + ((unsigned(row[i - bpp]) + unsigned(prev[i])) >> 1));
}

std::uint8_t PaethPredictor(int a, int b, int c)
{
  const int p = a + b - c;
  const int pa = std::abs(p - a);
  const int pb = std::abs(p - b);
  const int pc = std::abs(p - c);
  // Ties go to a, then b: for a = 10, b = 20, c = 15, p is 15 and c wins at distance 0.
  if (pa <= pb && pa <= pc)
    return std::uint8_t(a);
  return std::uint8_t(pb <= pc ? b : c);
}

void UndoPaeth(std::uint8_t* row, const std::uint8_t* prev, std::size_t n, std::size_t bpp)
{
  // With no previous row Paeth always picks the left byte: the same as Sub.
  if (prev == nullptr) {
    for (std::size_t i = bpp; i < n; ++i)
      row[i] = std::uint8_t(row[i] + row[i - bpp]);
    return;
  }
  const std::size_t head = bpp < n ? bpp : n;
  // With a and c both zero the predictor picks b, the byte above.
  for (std::size_t i = 0; i < head; ++i)
    row[i] = std::uint8_t(row[i] + prev[i]);
  for (std::size_t i = bpp; i < n; ++i)
    row[i] = std::uint8_t(row[i] + PaethPredictor(row[i - bpp], prev[i], prev[i - bpp]));
}

} // namespace

bool UnfilterRow(std::uint8_t filter, std::uint8_t* row, const std::uint8_t* prev, std::size_t length,
                 int stride)
{
  const std::size_t bpp = std::size_t(stride);
  switch (TPngFilter(filter)) {
  case TPngFilter::None: return true;
  case TPngFilter::Sub: UndoSub(row, length, bpp); return true;
  case TPngFilter::Up:
    // Up against a row of zeros changes nothing.
    if (prev != nullptr)
      UndoUp(row, prev, length);
    return true;
  case TPngFilter::Average: UndoAverage(row, prev, length, bpp); return true;
  case TPngFilter::Paeth: UndoPaeth(row, prev, length, bpp); return true;
  }
  // Filter types 5 and above reach here.
  return false;
}
