#pragma once
// The stamps of the pencil's sculpt modes: they change the levels of the cells under the square
// and never their types, leaving empty (black) and erased (white) cells alone; a changed cell's
// colour follows its type and new level by the colour rule.

#include "CellWriter.h"
#include "Mirror.h"
#include "PencilLine.h"
#include "PencilMode.h"

#include <span>

// The stamps of a sculpt mode at the centres and their mirror images, one centre after the other,
// each working on the levels the ones before it left; the images of one centre all read the levels
// as they were before that centre's step. Raise and lower count every stamp over a cell; level is
// the one the Level mode gives. Every changed cell is written once through the writer, after the
// last stamp. The pencil, select and erode modes write nothing here.
void SculptStamps(TCellWriter& writer, std::span<const TCell> centres, TMirror mirror, TPencilMode mode, int level,
                  int pointSize);
