#pragma once
// What one stroke of the pencil changed, cell by cell, so that it can be taken back and made
// again; and the recorder that gathers it while the stroke is painted.

#include "CellRect.h"
#include "CellView.h"
#include "Color.h"
#include "MapDocument.h"

#include <cstddef>
#include <cstdint>
#include <vector>

struct TCellChange {
  TColor OldColor;
  TColor NewColor;
  std::uint8_t X;
  std::uint8_t Y;
  std::uint8_t OldLevel;
  std::uint8_t NewLevel;
  // The pencil always leaves a cell stamped; before, it may have shown as the grid was built.
  TCellLook OldLook;
};

// Which state of its cells a stroke writes back: the one before it (undo) or after it (redo).
enum class TStrokeSide { Before, After };

struct TStroke {
  std::vector<TCellChange> Changes;
  // The rectangle of the changed cells.
  TCellRect Area;
  // A resize's step holds every cell of the larger square and the size on either side.
  int SizeIndexBefore = -1;
  int SizeIndexAfter = -1;

  bool Resizes() const { return SizeIndexBefore != SizeIndexAfter; }

  // Memory the stroke holds, for the history's budget.
  std::size_t Bytes() const { return sizeof(TStroke) + Changes.capacity() * sizeof(TCellChange); }
};

class TStrokeRecorder {
public:
  TStrokeRecorder();

  // Called before a stamp writes the cells first..last of a row, with how that row's cells show
  // (null: all stamped): what a cell holds and shows is kept the first time a stroke touches it.
  void Touch(const TMapDocument& doc, const TCellLook* looks, int row, int first, int last)
  {
    for (int x = first; x <= last; ++x)
      if (!Touched[CellIndex(x, row)])
        Keep(doc, x, row, looks ? looks[x] : TCellLook::Stamped);
  }
  // The cells the stroke left different from before, with their state now in the document; the
  // recorder is ready for the next stroke.
  TStroke Finish(const TMapDocument& doc);
  // Forgets the stroke's cells without making a stroke of them: its map was given up.
  void Discard();

private:
  static std::size_t CellIndex(int x, int y) { return std::size_t(y) * MaxMapSize + std::size_t(x); }
  void Keep(const TMapDocument& doc, int x, int y, TCellLook look);
  // One flag per cell of the 256 x 256 store.
  std::vector<std::uint8_t> Touched;
  std::vector<TCellChange> Cells;
};
