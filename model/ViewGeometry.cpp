#include "ViewGeometry.h"

#include <algorithm>
#include <cstdint>

TPixelRect PixelsOfCells(const TCellRect& cells, int pitch)
{
  if (cells.Empty())
    return {};
  return {cells.Left * pitch, cells.Top * pitch, cells.Width() * pitch, cells.Height() * pitch};
}

int ZoomedIn(int pitch)
{
  const auto next = std::upper_bound(ZoomPitches.begin(), ZoomPitches.end(), pitch);
  return next == ZoomPitches.end() ? ZoomPitches.back() : *next;
}

int ZoomedOut(int pitch)
{
  const auto first = std::lower_bound(ZoomPitches.begin(), ZoomPitches.end(), pitch);
  return first == ZoomPitches.begin() ? ZoomPitches.front() : *(first - 1);
}

int ScrollKeepingPoint(int scroll, int pointer, int oldPitch, int newPitch)
{
  // The map point under the pointer, in pixels of the old pitch, scaled; floor division keeps a
  // point inside its cell at the new pitch too.
  const std::int64_t point = std::int64_t(scroll) + pointer;
  const std::int64_t scaled = point * newPitch;
  const std::int64_t moved = scaled >= 0 ? scaled / oldPitch : -((-scaled + oldPitch - 1) / oldPitch);
  return int(std::clamp<std::int64_t>(moved - pointer, INT32_MIN, INT32_MAX));
}
