#pragma once
// Erosion on a map's cells: a rectangle read as a height field (empty and erased cells walls),
// worn, and the cells whose elevation changed given back as the elevation rule types them.

#include "CellBlock.h"
#include "CellRect.h"
#include "CellWriter.h"
#include "Erosion.h"
#include "HeightField.h"
#include "MapDocument.h"
#include "Mirror.h"
#include "PencilLine.h"

#include <optional>
#include <span>
#include <vector>

// A rectangle of the map as a field, with the elevations it started from.
struct TMapPatch {
  TCellRect Rect;
  THeightField Field;
  std::vector<int> Before;
};

// The rectangle clipped to the map; an empty patch when nothing of it is in the map.
TMapPatch ReadPatch(const TMapDocument& doc, TCellRect rect);
// The patch's cells as the map holds them, those whose elevation changed retyped and relevelled.
TCellBlock PatchedBlock(const TMapDocument& doc, const TMapPatch& patch);

// The rectangle's cells worn by the erosion; nothing when the progress stopped it.
std::optional<TCellBlock> ErodedBlock(const TMapDocument& doc, TCellRect rect, const TErosion& erosion,
                                      const TErosionProgress& progress = {});

// Droplets let fall in each stamp's square, more for a larger square; the water runs a few cells
// beyond it. Each centre's step works on what the steps before left; the droplets run once, at
// the centre, and the whole steps of elevation they changed are given mirrored to every image,
// each image's cells changed from their elevation before the step, so a symmetric map stays
// symmetric. Images whose patches overlap share one stamp's change (the sum of theirs over their
// count); an empty or erased cell takes none. Changed cells go through the writer.
void ErosionStamps(TCellWriter& writer, std::span<const TCell> centres, TMirror mirror, int pointSize);
// Droplets one stamp lets fall per cell of its square.
constexpr int StampDropletsPerCell = 2;
