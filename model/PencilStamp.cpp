#include "PencilStamp.h"

#include <algorithm>
#include <cstdint>

TPaint PencilPaint(const TDrawingState& state, bool eraser)
{
  if (eraser)
    return TPaint{EraserColor, 0};
  return TPaint{state.CurrentColor, state.Level};
}

TStampRange StampRange(int x, int y, int pointSize, int mapSize)
{
  // 64-bit so that INT_MIN/INT_MAX sizes and far-away pointers cannot overflow.
  const std::int64_t half = (std::int64_t(pointSize) - 1) / 2;
  const std::int64_t last = std::int64_t(std::max(mapSize, 0)) - 1;
  auto lo = [&](int c) { return int(std::max<std::int64_t>(c - half, 0)); };
  auto hi = [&](int c) { return int(std::clamp<std::int64_t>(c + half, -1, last)); };
  // A negative half gives an empty range: hi < lo once clamped the same way.
  if (half < 0)
    return TStampRange{0, -1, 0, -1};
  return TStampRange{lo(x), hi(x), lo(y), hi(y)};
}

void PencilStamp(TCellWriter& writer, int x, int y, TColor color, int level, int pointSize)
{
  const TStampRange r = StampRange(x, y, pointSize, writer.Doc.MapSize);
  if (r.Empty())
    return;
  for (int row = r.FirstRow; row <= r.LastRow; ++row)
    writer.WriteRun(row, r.FirstColumn, r.LastColumn, color, level);
}
