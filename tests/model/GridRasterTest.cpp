#include "GridRaster.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr TColor Green = RGBColor(0, 200, 0);
constexpr TColor Blue = RGBColor(0, 0, 180);
constexpr TColor Red = RGBColor(210, 0, 0);
constexpr TPixel Black = GridLinePixel;
// Rows longer than the picture, so a wrong stride shows; the padding must stay untouched.
constexpr int Padding = 5;
constexpr TPixel PaddingPixel = 0x12345678u;

// A raster over its own buffer of a map of `cells` a side.
struct TPicture {
  explicit TPicture(int cells)
    : Side(CellPitch * cells), Stride(Side + Padding), Pixels(std::size_t(Stride) * std::size_t(Side), PaddingPixel)
  {
    Raster.Attach(Pixels.data(), Stride, cells);
  }
  TPixel At(int x, int y) const { return Pixels[std::size_t(y) * std::size_t(Stride) + std::size_t(x)]; }
  bool PaddingIntact() const
  {
    for (int y = 0; y < Side; ++y)
      for (int x = Side; x < Stride; ++x)
        if (At(x, y) != PaddingPixel)
          return false;
    return true;
  }
  int Side;
  int Stride;
  std::vector<TPixel> Pixels;
  TGridRaster Raster;
};

// What the built grid shows at a pixel of a map of `cells`: lines, closing lines, the corner.
TPixel BuiltGridPixel(int cells, int x, int y, TPixel background)
{
  const int last = CellPitch * cells - 1;
  if (x == last && y == last)
    return background;
  if (x % CellPitch == 0 || y % CellPitch == 0 || x == last || y == last)
    return Black;
  return background;
}

TMapDocument DocumentOf(int cells)
{
  TMapDocument doc;
  doc.MapSize = cells;
  for (int y = 0; y < cells; ++y)
    for (int x = 0; x < cells; ++x)
      doc.SetCellColor(x, y, RGBColor(std::uint8_t(x * 40), std::uint8_t(y * 30), std::uint8_t(100 + x + y)));
  return doc;
}

// The pixel the redraw after a load leaves: each cell's colour on its 6 x 6 square.
TPixel RedrawnPixel(const TMapDocument& doc, int x, int y, TPixel background)
{
  const int cx = x / CellPitch;
  const int cy = y / CellPitch;
  const int dx = x % CellPitch;
  const int dy = y % CellPitch;
  if (dx >= 1 && dx <= CellPitch - 2 && dy >= 1 && dy <= CellPitch - 2)
    return PixelOfColor(doc.GetCellColor(cx, cy));
  return BuiltGridPixel(doc.MapSize, x, y, background);
}

TEST(GridRaster, PixelsAreOpaqueRgbOfTheColour)
{
  EXPECT_EQ(PixelOfColor(RGBColor(0x12, 0x34, 0x56)), 0xFF123456u);
  EXPECT_EQ(PixelOfColor(ColorWhite), 0xFFFFFFFFu);
}

// 5 cells take the four-at-a-time path and its tail; 1 is the corner cell alone.
TEST(GridRaster, BuildAndRedrawGiveTheGridGeometry)
{
  for (int cells : {1, 5, 8}) {
    TPicture built(cells);
    built.Raster.Build(Green);
    TPicture redrawn(cells);
    const TMapDocument doc = DocumentOf(cells);
    redrawn.Raster.Redraw(doc, Red);
    for (int y = 0; y < built.Side; ++y)
      for (int x = 0; x < built.Side; ++x) {
        ASSERT_EQ(built.At(x, y), BuiltGridPixel(cells, x, y, PixelOfColor(Green)))
          << cells << " cells, built pixel " << x << "," << y;
        ASSERT_EQ(redrawn.At(x, y), RedrawnPixel(doc, x, y, PixelOfColor(Red)))
          << cells << " cells, redrawn pixel " << x << "," << y;
      }
    EXPECT_TRUE(built.PaddingIntact());
    EXPECT_TRUE(redrawn.PaddingIntact());
  }
}

TEST(GridRaster, ABuildAfterPaintingLeavesNoTraceOfIt)
{
  TPicture p(4);
  p.Raster.Build(Green);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x)
      p.Raster.PaintCell(x, y, Blue);
  p.Raster.Build(Red);
  for (int y = 0; y < p.Side; ++y)
    for (int x = 0; x < p.Side; ++x)
      ASSERT_EQ(p.At(x, y), BuiltGridPixel(4, x, y, PixelOfColor(Red))) << x << "," << y;
  EXPECT_EQ(p.Raster.Look(3, 3), TCellLook::Built);
}

TEST(GridRaster, PaintCoversTheSevenBySevenSquareAndTheClosingLine)
{
  constexpr int Cells = 3;
  for (const auto& [cx, cy] : {std::pair{0, 0}, std::pair{2, 1}, std::pair{1, 2}, std::pair{2, 2}}) {
    TPicture p(Cells);
    p.Raster.Build(Green);
    p.Raster.PaintCell(cx, cy, Blue);
    EXPECT_EQ(p.Raster.Look(cx, cy), TCellLook::Stamped);
    for (int y = 0; y < p.Side; ++y)
      for (int x = 0; x < p.Side; ++x) {
        const bool inSquare = x > cx * CellPitch && x <= cx * CellPitch + CellPitch - 1 && y > cy * CellPitch &&
                              y <= cy * CellPitch + CellPitch - 1;
        ASSERT_EQ(p.At(x, y), inSquare ? PixelOfColor(Blue) : BuiltGridPixel(Cells, x, y, PixelOfColor(Green)))
          << "cell " << cx << "," << cy << " pixel " << x << "," << y;
      }
    EXPECT_TRUE(p.PaddingIntact());
  }
}

// A run leaves exactly what its cells painted one by one leave, over both looks of the grid and
// at its edges; the padding past the last column stays.
TEST(GridRaster, RunPaintsAsItsCellsOneByOne)
{
  constexpr int Cells = 4;
  const TMapDocument doc = DocumentOf(Cells);
  struct Run { int Y, FirstX, LastX; };
  for (const bool redrawn : {false, true})
    for (const Run r : {Run{1, 1, 2}, Run{0, 0, 0}, Run{2, 0, Cells - 1}, Run{Cells - 1, 2, Cells - 1}}) {
      TPicture cells(Cells);
      TPicture run(Cells);
      for (TPicture* p : {&cells, &run})
        redrawn ? p->Raster.Redraw(doc, Red) : p->Raster.Build(Green);
      for (int x = r.FirstX; x <= r.LastX; ++x)
        cells.Raster.PaintCell(x, r.Y, Blue);
      run.Raster.PaintRun(r.Y, r.FirstX, r.LastX, Blue);
      EXPECT_EQ(run.Pixels, cells.Pixels) << (redrawn ? "redrawn " : "built ") << r.FirstX << ".." << r.LastX << " row " << r.Y;
      for (int x = 0; x < Cells; ++x)
        EXPECT_EQ(run.Raster.Look(x, r.Y), cells.Raster.Look(x, r.Y));
    }
}

// Restoring every cell as it was turns a painted picture back into the redrawn one, pixel for
// pixel, in every position (inner, last column, last row, corner).
TEST(GridRaster, RestoreBringsBackBothLooks)
{
  constexpr int Cells = 3;
  const TMapDocument doc = DocumentOf(Cells);
  TPicture original(Cells);
  original.Raster.Redraw(doc, Red);
  original.Raster.PaintCell(1, 1, Blue);

  TPicture p(Cells);
  p.Raster.Redraw(doc, Red);
  p.Raster.PaintCell(1, 1, Blue);
  for (int y = 0; y < Cells; ++y)
    for (int x = 0; x < Cells; ++x)
      p.Raster.PaintCell(x, y, Green);
  for (int y = 0; y < Cells; ++y)
    for (int x = 0; x < Cells; ++x) {
      const bool stamped = x == 1 && y == 1;
      p.Raster.RestoreCell(x, y, stamped ? Blue : doc.GetCellColor(x, y),
                           stamped ? TCellLook::Stamped : TCellLook::Built);
    }
  EXPECT_EQ(p.Pixels, original.Pixels);
  EXPECT_EQ(p.Raster.Look(0, 0), TCellLook::Built);
  EXPECT_EQ(p.Raster.Look(1, 1), TCellLook::Stamped);
}

TEST(GridRaster, WithoutPixelsNothingIsWritten)
{
  TGridRaster raster;
  raster.Attach(nullptr, 0, 64);
  EXPECT_FALSE(raster.HasPixels());
  raster.Build(Green);
  raster.Redraw(DocumentOf(4), Green);
  raster.PaintCell(0, 0, Green);
  raster.RestoreCell(0, 0, Green, TCellLook::Built);

  std::vector<TPixel> buffer(4, PaddingPixel);
  raster.Attach(buffer.data(), 2, 0);
  raster.Build(Green);
  EXPECT_FALSE(raster.HasPixels());
  EXPECT_EQ(buffer, std::vector<TPixel>(4, PaddingPixel));
}

} // namespace
