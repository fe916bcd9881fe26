#pragma once
// The current pencil settings and the rules that pick a type and level from a cell or the legend.

#include "MapDocument.h"
#include "PencilMode.h"
#include "SurfaceType.h"

#include <optional>

// Pixels per cell in the editor's grid image.
constexpr int CellPitch = 8;
// Height in pixels of the legend picture.
constexpr int LegendHeight = 177;

struct TDrawingState {
  TSurfaceType SurfaceType = stNt;
  int Level = 0;
  TColor CurrentColor = ColorBlack;
  int PointSize = 1;
  bool SliderInverted = false;
  // Chosen by keys; the pencil at every start.
  TPencilMode Mode = TPencilMode::Pencil;
};

void UpdateCurrentColor(TDrawingState& state);

// The model half of choosing a type: the type, the slider sense (kept for stNt) and the colour.
// The level is not changed.
void SelectSurfaceType(TDrawingState& state, TSurfaceType type);

int SliderPositionForLevel(const TDrawingState& state, int level);
int LevelForSliderPosition(const TDrawingState& state, int position);

// A type and a level taken from something the user points at.
struct TPick {
  TSurfaceType SurfaceType;
  int Level;
  bool operator==(const TPick&) const = default;
};

// Right click on the editor's grid at pixel (px, py), the cell truncated toward zero as the
// press reads it. Nothing for white cells and for positions outside the map square (the grid's
// closing line and anything beyond hold no cell).
std::optional<TPick> PickFromCell(const TMapDocument& doc, int px, int py);
// The same for a cell, at any zoom.
std::optional<TPick> PickAtCell(const TMapDocument& doc, int x, int y);

// Press on the legend picture at row y.
TPick PickFromLegend(int y);

// Makes a pick current: the type as by SelectSurfaceType, then the level clamped to 0..255 and
// the colour recomputed.
void ApplyPick(TDrawingState& state, const TPick& pick);
