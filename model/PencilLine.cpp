#include "PencilLine.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Cell positions span the whole int range: products of two distances need more than 64 bits.
using TWide = __int128;
// Below this many steps 2 * steps * steps fits in 64 bits.
constexpr std::int64_t NarrowSteps = std::int64_t(1) << 30;

// The first step in 0..last at which `reached` holds, or last + 1; reached must stay true once it holds.
template <typename TPredicate>
std::int64_t FirstStep(std::int64_t last, TPredicate reached)
{
  std::int64_t lo = 0;
  std::int64_t hi = last + 1;
  while (lo < hi) {
    const std::int64_t mid = lo + (hi - lo) / 2;
    if (reached(mid))
      hi = mid;
    else
      lo = mid + 1;
  }
  return lo;
}

} // namespace

std::int64_t LineSteps(TCell from, TCell to)
{
  return std::max(std::llabs(std::int64_t(to.X) - from.X), std::llabs(std::int64_t(to.Y) - from.Y));
}

TCell LineCell(TCell from, TCell to, std::int64_t step)
{
  const std::int64_t steps = LineSteps(from, to);
  if (steps == 0)
    return from;
  const auto along = [&](int a, int b) {
    const std::int64_t distance = std::int64_t(b) - a;
    // step * |distance| / steps rounded half up, moved in the direction of b; in 64 bits where
    // the product fits, as it does for any line across the screen.
    const std::int64_t moved =
      steps < NarrowSteps ? (2 * step * std::llabs(distance) + steps) / (2 * steps)
                          : std::int64_t((2 * TWide(step) * std::llabs(distance) + steps) / (2 * TWide(steps)));
    return int(a + (distance < 0 ? -moved : moved));
  };
  return TCell{along(from.X, to.X), along(from.Y, to.Y)};
}

void PencilLine(TCellWriter& writer, TCell from, TCell to, TColor color, int level, int pointSize)
{
  const int mapSize = writer.Doc.MapSize;
  if (std::llabs(std::int64_t(to.X) - from.X) <= 1 && std::llabs(std::int64_t(to.Y) - from.Y) <= 1) {
    PencilStamp(writer, to.X, to.Y, color, level, pointSize);
    return;
  }
  const std::int64_t half = (std::int64_t(pointSize) - 1) / 2;
  if (half < 0 || mapSize <= 0)
    return;
  const std::int64_t steps = LineSteps(from, to);
  const bool down = to.Y >= from.Y;
  const std::int64_t firstRow = std::max<std::int64_t>(std::min(from.Y, to.Y) - half, 0);
  const std::int64_t lastRow = std::min<std::int64_t>(std::max(from.Y, to.Y) + half, mapSize - 1);
  // The squares along the line cover one run of columns per row: the cells of the line within
  // `half` rows of it are consecutive steps, and neighbouring steps are at most a column apart.
  for (std::int64_t row = firstRow; row <= lastRow; ++row) {
    const auto y = [&](std::int64_t step) { return std::int64_t(LineCell(from, to, step).Y); };
    const std::int64_t first =
      FirstStep(steps, [&](std::int64_t s) { return down ? y(s) >= row - half : y(s) <= row + half; });
    const std::int64_t end =
      FirstStep(steps, [&](std::int64_t s) { return down ? y(s) > row + half : y(s) < row - half; });
    if (first >= end)
      continue;
    const int xa = LineCell(from, to, first).X;
    const int xb = LineCell(from, to, end - 1).X;
    const std::int64_t firstColumn = std::max<std::int64_t>(std::min(xa, xb) - half, 0);
    const std::int64_t lastColumn = std::min<std::int64_t>(std::max(xa, xb) + half, mapSize - 1);
    if (firstColumn > lastColumn)
      continue;
    writer.WriteRun(int(row), int(firstColumn), int(lastColumn), color, level);
  }
}

std::vector<TCell> StampsAlong(TCell from, TCell to, int pointSize, int mapSize)
{
  std::vector<TCell> cells;
  const std::int64_t half = (std::int64_t(pointSize) - 1) / 2;
  if (half < 0 || mapSize <= 0)
    return cells;
  const std::int64_t steps = LineSteps(from, to);
  const std::int64_t low = -half;
  const std::int64_t high = mapSize - 1 + half;
  std::int64_t first = 1;
  std::int64_t end = steps + 1;
  // Each coordinate moves one way along the line, so the steps where it lies within reach of the
  // map are one run of them.
  const auto keep = [&](auto coordinate, bool rising) {
    first = std::max(first, FirstStep(steps, [&](std::int64_t s) {
      return rising ? coordinate(s) >= low : coordinate(s) <= high;
    }));
    end = std::min(end, FirstStep(steps, [&](std::int64_t s) {
      return rising ? coordinate(s) > high : coordinate(s) < low;
    }));
  };
  keep([&](std::int64_t s) { return std::int64_t(LineCell(from, to, s).X); }, to.X >= from.X);
  keep([&](std::int64_t s) { return std::int64_t(LineCell(from, to, s).Y); }, to.Y >= from.Y);
  for (std::int64_t s = first; s < end; ++s)
    cells.push_back(LineCell(from, to, s));
  return cells;
}
