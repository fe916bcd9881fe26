#pragma once
// No picture: the map tool edits the document alone, through the editor's own write path.

#include "CellView.h"

class TNoView final : public TZoomedView {
public:
  void PaintCell(int, int, TColor) override {}
};
