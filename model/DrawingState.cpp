/*
 * Keeps the pencil's type, level and colour in step, and reads a type and level back from a map
 * cell or a legend row. ApplyPick passes through SelectSurfaceType, then sets the level and
 * recomputes the colour.
 */
#include "DrawingState.h"

#include "ViewGeometry.h"

#include <cstdint>

namespace {

constexpr int LegendMountainRows = 72;  // rows 0..71
constexpr int LegendLandLastRow = 84;   // rows 72..84
constexpr int LegendLandSpan = LegendLandLastRow - LegendMountainRows;

} // namespace

TSurfaceType SurfaceTypeFromFlags(bool rColor, bool gColor, bool bColor)
{
  // Blue wins over green, and green over red: (true, true, false) gives stLd.
  if (bColor)
    return stWt;
  if (gColor)
    return stLd;
  if (rColor)
    return stMn;
  return stNt;
}

void UpdateCurrentColor(TDrawingState& state)
{
  state.CurrentColor = ColorForLevel(state.SurfaceType, state.Level);
}

void SelectSurfaceType(TDrawingState& state, TSurfaceType type)
{
  state.SurfaceType = type;
  // Land and mountains invert the slider; water does not.
  if (type != stNt)
    state.SliderInverted = type != stWt;
  UpdateCurrentColor(state);
}

int SliderPositionForLevel(const TDrawingState& state, int level)
{
  // Mirroring about MaxLevel is its own inverse, so both directions use one formula.
  return state.SliderInverted ? MaxLevel - level : level;
}

int LevelForSliderPosition(const TDrawingState& state, int position)
{
  return state.SliderInverted ? MaxLevel - position : position;
}

std::optional<TPick> PickFromCell(const TMapDocument& doc, int px, int py)
{
  return PickAtCell(doc, CellOfPixel(px), CellOfPixel(py));
}

std::optional<TPick> PickAtCell(const TMapDocument& doc, int x, int y)
{
  if (!doc.InMap(x, y))
    return std::nullopt;
  const TColor c = doc.GetCellColor(x, y);
  if (c == ColorWhite)
    return std::nullopt;
  return TPick{SurfaceTypeOfColor(c), doc.GetHeight(x, y)};
}

TPick PickFromLegend(int y)
{
  // 64-bit, so MaxLevel * row cannot overflow for any y.
  const std::int64_t row = y;
  const std::int64_t waterRows = LegendHeight - LegendLandLastRow;
  std::int64_t level = 0;
  TSurfaceType type = stWt;
  if (row < LegendMountainRows) {
    type = stMn;
    level = MaxLevel - (MaxLevel * row) / LegendMountainRows;
  } else if (row <= LegendLandLastRow) {
    type = stLd;
    // Row 72 gives MaxLevel, row 84 gives 0, and row 78 gives MaxLevel / 2.
    level = (MaxLevel * (LegendLandLastRow - row)) / LegendLandSpan;
  } else {
    // Rows 85..176 deepen, and row 176 gives MaxLevel; rows beyond it and negative rows are
    // clamped below.
    level = (MaxLevel * (row - LegendLandLastRow)) / waterRows;
  }
  if (level < MinLevel)
    level = MinLevel;
  if (level > MaxLevel)
    level = MaxLevel;
  return TPick{type, int(level)};
}

void ApplyPick(TDrawingState& state, const TPick& pick)
{
  SelectSurfaceType(state, pick.SurfaceType);
  state.Level = ClampLevel(pick.Level);
  UpdateCurrentColor(state);
}
