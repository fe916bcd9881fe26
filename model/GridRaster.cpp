#include "GridRaster.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__) && !defined(VELTRANA_PORTABLE)
#include <emmintrin.h>
#endif

namespace {

// Pixels of a cell's inner square that a built cell shows in its own colour: 6 of the 7.
constexpr int BuiltSide = CellPitch - 2;
constexpr int InnerSide = CellPitch - 1;

#if defined(__SSE2__) && !defined(VELTRANA_PORTABLE)
// Four colours 0x00BBGGRR as pixels 0xFFRRGGBB.
__m128i PixelsOfFour(const TColor* colors)
{
  const __m128i lowByte = _mm_set1_epi32(0xFF);
  const __m128i middleByte = _mm_set1_epi32(0xFF00);
  const __m128i opaque = _mm_set1_epi32(int(0xFF000000u));
  const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(colors));
  return _mm_or_si128(_mm_or_si128(_mm_slli_epi32(_mm_and_si128(c, lowByte), 16), _mm_and_si128(c, middleByte)),
                      _mm_or_si128(_mm_and_si128(_mm_srli_epi32(c, 16), lowByte), opaque));
}
#endif

// One pixel row of the empty grid away from the grid lines: black at every pitch and at the end.
void FillCellRow(TPixel* line, int side, TPixel color)
{
  std::fill_n(line, side, color);
  for (int x = 0; x < side; x += CellPitch)
    line[x] = GridLinePixel;
  line[side - 1] = GridLinePixel;
}

// A pixel row through the 6 x 6 squares of one row of cells: line, six of the colour, background.
void FillRedrawRow(TPixel* out, const TColor* colors, int cells, TPixel background)
{
  int x = 0;
#if defined(__SSE2__) && !defined(VELTRANA_PORTABLE)
  // Four cells per step: this loop runs for every cell of a loaded map, between the row copies.
  const __m128i lines = _mm_set1_epi32(int(GridLinePixel));
  const __m128i backgrounds = _mm_set1_epi32(int(background));
  for (; x + 4 <= cells; x += 4, out += 4 * CellPitch) {
    const __m128i rgb = PixelsOfFour(colors + x);
    const __m128i lineLow = _mm_unpacklo_epi32(lines, rgb);            // L c0 L c1
    const __m128i lineHigh = _mm_unpackhi_epi32(lines, rgb);           // L c2 L c3
    const __m128i backLow = _mm_unpacklo_epi32(rgb, backgrounds);      // c0 B c1 B
    const __m128i backHigh = _mm_unpackhi_epi32(rgb, backgrounds);     // c2 B c3 B
    auto* v = reinterpret_cast<__m128i*>(out);
    _mm_storeu_si128(v + 0, _mm_shuffle_epi32(lineLow, _MM_SHUFFLE(1, 1, 1, 0)));
    _mm_storeu_si128(v + 1, _mm_shuffle_epi32(backLow, _MM_SHUFFLE(1, 0, 0, 0)));
    _mm_storeu_si128(v + 2, _mm_shuffle_epi32(lineLow, _MM_SHUFFLE(3, 3, 3, 2)));
    _mm_storeu_si128(v + 3, _mm_shuffle_epi32(backLow, _MM_SHUFFLE(3, 2, 2, 2)));
    _mm_storeu_si128(v + 4, _mm_shuffle_epi32(lineHigh, _MM_SHUFFLE(1, 1, 1, 0)));
    _mm_storeu_si128(v + 5, _mm_shuffle_epi32(backHigh, _MM_SHUFFLE(1, 0, 0, 0)));
    _mm_storeu_si128(v + 6, _mm_shuffle_epi32(lineHigh, _MM_SHUFFLE(3, 3, 3, 2)));
    _mm_storeu_si128(v + 7, _mm_shuffle_epi32(backHigh, _MM_SHUFFLE(3, 2, 2, 2)));
  }
#endif
  for (; x < cells; ++x, out += CellPitch) {
    const TPixel c = PixelOfColor(colors[x]);
    out[0] = GridLinePixel;
    std::fill_n(out + 1, BuiltSide, c);
    out[CellPitch - 1] = background;
  }
}

// Copies a whole pixel row that is not read again soon: past the caches where the row allows,
// so the grid's megabytes neither read their old contents in nor push the rest out.
void StoreRow(TPixel* out, const TPixel* row, int count)
{
  int x = 0;
#if defined(__SSE2__) && !defined(VELTRANA_PORTABLE)
  if (reinterpret_cast<std::uintptr_t>(out) % sizeof(__m128i) == 0)
    for (; x + 4 <= count; x += 4)
      _mm_stream_si128(reinterpret_cast<__m128i*>(out + x), _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x)));
#endif
  std::memcpy(out + x, row + x, std::size_t(count - x) * sizeof(TPixel));
}

// Orders the rows stored past the caches before anything reads the picture.
void EndStores()
{
#if defined(__SSE2__) && !defined(VELTRANA_PORTABLE)
  _mm_sfence();
#endif
}

} // namespace

void PixelsOfColors(const TColor* colors, int count, TPixel* out)
{
  int x = 0;
#if defined(__SSE2__) && !defined(VELTRANA_PORTABLE)
  for (; x + 4 <= count; x += 4)
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), PixelsOfFour(colors + x));
#endif
  for (; x < count; ++x)
    out[x] = PixelOfColor(colors[x]);
}

void TGridRaster::Attach(TPixel* pixels, std::ptrdiff_t stride, int mapSize)
{
  Pixels = mapSize > 0 ? pixels : nullptr;
  Stride = stride;
  Cells = Pixels ? mapSize : 0;
  Side = CellPitch * Cells;
  LineRowsDrawn = false;
  Looks.assign(std::size_t(Cells) * std::size_t(Cells), TCellLook::Built);
}

void TGridRaster::ResetLooks(TColor background)
{
  Background = PixelOfColor(background);
  std::fill(Looks.begin(), Looks.end(), TCellLook::Built);
}

void TGridRaster::DrawLineRows()
{
  if (LineRowsDrawn)
    return;
  for (int y = 0; y < Side; y += CellPitch)
    std::fill_n(Row(y), Side, GridLinePixel);
  LineRowsDrawn = true;
}

void TGridRaster::DrawClosingRow()
{
  // The closing lines stop one short of their ends, so the corner keeps the background.
  TPixel* last = Row(Side - 1);
  std::fill_n(last, Side - 1, GridLinePixel);
  last[Side - 1] = Background;
}

void TGridRaster::Build(TColor background)
{
  if (!Pixels)
    return;
  ResetLooks(background);
  DrawLineRows();
  // The seven rows between two grid lines are alike: one made, the others copied from it.
  std::vector<TPixel> row(std::size_t(Side), 0);
  FillCellRow(row.data(), Side, Background);
  const std::size_t rowBytes = std::size_t(Side) * sizeof(TPixel);
  for (int y = 0; y < Side; y += CellPitch)
    for (int dy = 1; dy < CellPitch; ++dy)
      std::memcpy(Row(y + dy), row.data(), rowBytes);
  DrawClosingRow();
}

void TGridRaster::Redraw(const TMapDocument& doc, TColor background)
{
  if (!Pixels)
    return;
  // The empty grid and the 6 x 6 squares composed in one pass from the top: each pixel is
  // written once, in the order of memory.
  ResetLooks(background);
  std::vector<TPixel> lineRow(std::size_t(Side), GridLinePixel);
  std::vector<TPixel> stripRow(std::size_t(Side), 0);
  FillCellRow(stripRow.data(), Side, Background);
  std::vector<TPixel> squareRow(std::size_t(Side), 0);
  for (int y = 0; y < Cells; ++y) {
    TPixel* line = Row(y * CellPitch);
    StoreRow(line, lineRow.data(), Side);
    FillRedrawRow(squareRow.data(), doc.ColorRaster.data() + std::size_t(y) * MaxMapSize, Cells, Background);
    squareRow[std::size_t(Side) - 1] = GridLinePixel;
    for (int dy = 1; dy <= BuiltSide; ++dy)
      StoreRow(line + Stride * dy, squareRow.data(), Side);
    StoreRow(line + Stride * (BuiltSide + 1), stripRow.data(), Side);
  }
  EndStores();
  LineRowsDrawn = true;
  DrawClosingRow();
}

void TGridRaster::PaintCell(int x, int y, TColor color)
{
  if (!Pixels)
    return;
  Looks[std::size_t(y) * std::size_t(Cells) + std::size_t(x)] = TCellLook::Stamped;
  const TPixel pixel = PixelOfColor(color);
  TPixel* first = Row(y * CellPitch + 1) + x * CellPitch + 1;
#if defined(__SSE2__) && !defined(VELTRANA_PORTABLE)
  // Seven pixels as two overlapping stores of four.
  const __m128i v = _mm_set1_epi32(int(pixel));
  constexpr int Overlap = 3;
  for (int dy = 0; dy < InnerSide; ++dy, first += Stride) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(first), v);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(first + Overlap), v);
  }
#else
  for (int dy = 0; dy < InnerSide; ++dy, first += Stride)
    std::fill_n(first, InnerSide, pixel);
#endif
}

void TGridRaster::PaintRun(int y, int firstX, int lastX, TColor color)
{
  // Cell by cell: the seven pixel rows of a square at once are written faster than long rows.
  for (int x = firstX; x <= lastX; ++x)
    PaintCell(x, y, color);
}

void TGridRaster::PaintCells(int y, int firstX, int lastX, const TColor* colors)
{
  for (int x = firstX; x <= lastX; ++x)
    PaintCell(x, y, colors[x - firstX]);
}

void TGridRaster::RestoreCell(int x, int y, TColor color, TCellLook look)
{
  if (look == TCellLook::Stamped || !Pixels) {
    PaintCell(x, y, color);
    return;
  }
  Looks[std::size_t(y) * std::size_t(Cells) + std::size_t(x)] = TCellLook::Built;
  const TPixel pixel = PixelOfColor(color);
  // The strips right of and below the square are the background, or the closing line in the last
  // column or row, as the build left them.
  const bool lastColumn = x == Cells - 1;
  const bool lastRow = y == Cells - 1;
  const TPixel right = lastColumn ? GridLinePixel : Background;
  const TPixel below = lastRow ? GridLinePixel : Background;
  TPixel* first = Row(y * CellPitch + 1) + x * CellPitch + 1;
  for (int dy = 0; dy < BuiltSide; ++dy, first += Stride) {
    std::fill_n(first, BuiltSide, pixel);
    first[BuiltSide] = right;
  }
  std::fill_n(first, BuiltSide, below);
  first[BuiltSide] = lastColumn && lastRow ? Background : (lastColumn ? right : below);
}
