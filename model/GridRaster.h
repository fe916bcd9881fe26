#pragma once
// The editor's grid picture in 32-bit pixels (0xFFRRGGBB): the empty grid, the redraw after a load
// and the cells that the pencil or an undo writes. The pixels belong to the caller.

#include "CellView.h"
#include "DrawingState.h"
#include "MapDocument.h"

#include <cstddef>
#include <cstdint>
#include <vector>

using TPixel = std::uint32_t;

constexpr TPixel GridLinePixel = 0xFF000000u;

constexpr TPixel PixelOfColor(TColor color)
{
  return 0xFF000000u | (TPixel(RedOf(color)) << 16) | (TPixel(GreenOf(color)) << 8) | TPixel(BlueOf(color));
}

// PixelOfColor over a row of colours.
void PixelsOfColors(const TColor* colors, int count, TPixel* out);

class TGridRaster final : public TZoomedView {
public:
  // A new picture of CellPitch * mapSize pixels a side, rows stride pixels apart; null for none.
  void Attach(TPixel* pixels, std::ptrdiff_t stride, int mapSize);
  // The same picture, copied elsewhere (a copy-on-write detach), its rows stride pixels apart.
  void Relocate(TPixel* pixels, std::ptrdiff_t stride)
  {
    Pixels = pixels;
    Stride = stride;
  }
  void Detach() { Attach(nullptr, 0, 0); }
  bool HasPixels() const { return Pixels != nullptr; }
  int MapSize() const { return Cells; }

  // The empty grid in background: black lines on every CellPitch-th row and column and closing
  // lines on the last, whose shared corner keeps the background.
  void Build(TColor background);
  // The empty grid with each cell's colour from the document as a 6 x 6 square.
  void Redraw(const TMapDocument& doc, TColor background);
  // The pencil's 7 x 7 square (over the closing line in the last column or row); callers keep x
  // and y in the map.
  void PaintCell(int x, int y, TColor color) override;
  // PaintCell on the cells firstX..lastX of row y.
  void PaintRun(int y, int firstX, int lastX, TColor color) override;
  void PaintCells(int y, int firstX, int lastX, const TColor* colors) override;
  // A cell put back as it showed: stamped, or as the last build left it but in the given colour.
  void RestoreCell(int x, int y, TColor color, TCellLook look) override;
  // Stamped where there are no pixels: nothing there needs putting back.
  const TCellLook* RowLooks(int y) const override
  {
    return Pixels ? Looks.data() + std::size_t(y) * std::size_t(Cells) : nullptr;
  }

private:
  TPixel* Pixels = nullptr;
  std::ptrdiff_t Stride = 0;
  int Cells = 0;
  int Side = 0;
  TPixel Background = 0;
  // The pencil never reaches rows CellPitch * i: once drawn they stay until the next Attach.
  bool LineRowsDrawn = false;
  std::vector<TCellLook> Looks;

  TPixel* Row(int y) const { return Pixels + Stride * y; }
  // Every cell built, over the given background, as a build or redraw leaves them.
  void ResetLooks(TColor background);
  void DrawLineRows();
  void DrawClosingRow();
};
