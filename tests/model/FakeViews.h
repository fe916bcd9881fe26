#pragma once
// Pictures of the map for the editing core's tests: every cell's colour and look as the core left
// them, and whether any write fell outside the map square.

#include "CellView.h"
#include "MapDocument.h"

#include <array>
#include <cstddef>

class TFakeOverview : public TCellView {
public:
  explicit TFakeOverview(const TMapDocument& doc) : Doc(doc) {}
  void PaintCell(int x, int y, TColor color) override
  {
    if (!Doc.InMap(x, y)) {
      ++WritesOutside;
      return;
    }
    Colors[Index(x, y)] = color;
  }
  TColor Color(int x, int y) const { return Colors[Index(x, y)]; }
  int WritesOutside = 0;

protected:
  static std::size_t Index(int x, int y) { return std::size_t(y) * MaxMapSize + std::size_t(x); }
  const TMapDocument& Doc;
  std::array<TColor, TMapDocument::CellCount> Colors{};
};

class TFakeGrid : public TZoomedView {
public:
  using TLooks = std::array<TCellLook, TMapDocument::CellCount>;

  explicit TFakeGrid(const TMapDocument& doc) : Pixels(doc) {}
  // As New or Load leave the grid: every cell of the document shown, built.
  void Build()
  {
    for (int y = 0; y < MaxMapSize; ++y)
      for (int x = 0; x < MaxMapSize; ++x) {
        CellLooks[Index(x, y)] = TCellLook::Built;
        if (Pixels.Doc().InMap(x, y))
          Pixels.PaintCell(x, y, Pixels.Doc().GetCellColor(x, y));
      }
  }
  void PaintCell(int x, int y, TColor color) override { RestoreCell(x, y, color, TCellLook::Stamped); }
  void RestoreCell(int x, int y, TColor color, TCellLook look) override
  {
    Pixels.PaintCell(x, y, color);
    if (Pixels.Doc().InMap(x, y))
      CellLooks[Index(x, y)] = look;
  }
  const TCellLook* RowLooks(int y) const override { return CellLooks.data() + Index(0, y); }
  TColor Color(int x, int y) const { return Pixels.Color(x, y); }
  const TLooks& Looks() const { return CellLooks; }
  int WritesOutside() const { return Pixels.WritesOutside; }

private:
  struct TPixels : TFakeOverview {
    using TFakeOverview::TFakeOverview;
    const TMapDocument& Doc() const { return TFakeOverview::Doc; }
  } Pixels;
  static std::size_t Index(int x, int y) { return std::size_t(y) * MaxMapSize + std::size_t(x); }
  TLooks CellLooks{};
};
