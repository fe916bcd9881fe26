#pragma once
// The word that tells how a level reads: "Глубина" (depth) on water, "Высота" (height) on land and
// mountains; shown by the tool window's label and the overview's first status panel.

#include "Color.h"
#include "PencilMode.h"
#include "SurfaceType.h"

#include <QString>

// Empty for the empty type, which has no level.
QString LevelWord(TSurfaceType type);
// For a painted cell under the pointer: depth when its colour has blue, else height; empty for
// white (erased) and black (empty) cells, which tell neither.
QString LevelWordOfColor(TColor color);

// The overview's panel 4 while the pencil shapes levels: "сглаж." (smooth), "выше" (raise),
// "ниже" (lower), "уровень" (level); empty for the painting pencil.
QString PencilModeWord(TPencilMode mode);
