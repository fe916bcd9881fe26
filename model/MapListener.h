#pragma once
// Told of every change of the map's cells after the picture that made it: a view kept apart from
// the editing core (the 3D view) learns the changed rectangle or that the whole map was replaced.

#include "CellRect.h"

class TMapListener {
public:
  virtual ~TMapListener() = default;
  virtual void CellsChanged(const TCellRect& cells) = 0;
  // New, Load, a restored copy, a closed map or another size: every cell may differ.
  virtual void MapReplaced() = 0;
};
