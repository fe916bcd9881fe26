#pragma once
// A 256 map of flat land open in the editing core with its 8-pixel grid, as the model's benchmarks
// stamp on it without any window.

#include "DrawingState.h"
#include "GridRaster.h"
#include "MapEditor.h"

#include <memory>
#include <vector>

namespace bench {

constexpr int MapSide = 256;
constexpr int MapGridSide = MapSide * CellPitch;

struct TMapSet {
  std::unique_ptr<TMapDocument> Doc = std::make_unique<TMapDocument>();
  std::vector<TPixel> Pixels = std::vector<TPixel>(std::size_t(MapGridSide) * MapGridSide);
  TGridRaster Grid;
  std::unique_ptr<TMapEditor> Editor;

  TMapSet()
  {
    Doc->SetMapSizeIndex(2);
    Doc->ResetColorRaster(ColorForLevel(stLd, 0), ColorWhite);
    Doc->FillHeights(0);
    Grid.Attach(Pixels.data(), MapGridSide, MapSide);
    Grid.Build(ColorForLevel(stLd, 0));
    Editor = std::make_unique<TMapEditor>(*Doc);
    Editor->OpenMap(Grid);
  }
};

} // namespace bench
