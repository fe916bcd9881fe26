#pragma once
// The fill: the region of a cell, every cell 4-connected to it whose colour and level both equal
// its own inside the map, takes one paint.

#include "CellWriter.h"
#include "PencilLine.h"
#include "PencilStamp.h"

// Writes the region run by run through the writer. Nothing for a cell outside the map, or when
// the region already holds the paint's colour and level.
void FillRegion(TCellWriter& writer, TCell cell, TPaint paint);
