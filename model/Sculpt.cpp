#include "Sculpt.h"

#include "DrawingState.h"
#include "PencilStamp.h"
#include "SurfaceType.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <optional>
#include <vector>

namespace {

// The squares of the stamps and one cell around them, inside the map: the cells a stamp may read.
// Kept as one run of columns per row, so a diagonal drag holds its band and not the square
// around it.
class TArea {
public:
  TArea(std::span<const TStampRange> squares, int mapSize)
  {
    for (const TStampRange& r : squares) {
      Rows.Top = std::min(Rows.Top, std::max(r.FirstRow - 1, 0));
      Rows.Bottom = std::max(Rows.Bottom, std::min(r.LastRow + 1, mapSize - 1));
    }
    const std::size_t rows = std::size_t(Rows.Bottom - Rows.Top + 1);
    Left.assign(rows, mapSize);
    Right.assign(rows, -1);
    for (const TStampRange& r : squares) {
      const int first = std::max(r.FirstColumn - 1, 0);
      const int last = std::min(r.LastColumn + 1, mapSize - 1);
      const std::size_t top = std::size_t(std::max(r.FirstRow - 1, 0) - Rows.Top);
      const std::size_t bottom = std::size_t(std::min(r.LastRow + 1, mapSize - 1) - Rows.Top);
      for (std::size_t row = top; row <= bottom; ++row) {
        Left[row] = std::min(Left[row], first);
        Right[row] = std::max(Right[row], last);
      }
    }
    Offsets.resize(rows + 1);
    for (std::size_t i = 0; i < rows; ++i)
      Offsets[i + 1] = Offsets[i] + std::size_t(std::max(Right[i] - Left[i] + 1, 0));
  }

  int Top() const { return Rows.Top; }
  int Bottom() const { return Rows.Bottom; }
  int First(int y) const { return Left[std::size_t(y - Rows.Top)]; }
  int Last(int y) const { return Right[std::size_t(y - Rows.Top)]; }
  std::size_t Index(int x, int y) const { return Offsets[std::size_t(y - Rows.Top)] + std::size_t(x - First(y)); }
  std::size_t Size() const { return Offsets.back(); }

private:
  struct {
    int Top = INT_MAX;
    int Bottom = INT_MIN;
  } Rows;
  std::vector<int> Left;
  std::vector<int> Right;
  std::vector<std::size_t> Offsets{0};
};

// The colour rule for every type and level, looked up for each cell a stamp changes.
constexpr auto ColorTable = [] {
  std::array<std::array<TColor, MaxLevel + 1>, 4> table{};
  for (int type = 0; type < 4; ++type)
    for (int level = MinLevel; level <= MaxLevel; ++level)
      table[std::size_t(type)][std::size_t(level)] = ColorForLevel(TSurfaceType(type), level);
  return table;
}();

// A step of elevation: land and mountains rise with their level, water with less depth.
int Raised(TSurfaceType type, int level, int steps)
{
  return ClampLevel(type == stWt ? level - steps : level + steps);
}

// Raise, lower and level: a cell's result depends only on how many stamps cover it. Each row of
// the area gets +1 where a square's run starts and -1 one past its end; the running sum along the
// row is the count of each cell.
class TCoverage {
public:
  TCoverage(const TArea& area, std::span<const TStampRange> squares) : Counts(area.Size(), 0)
  {
    const std::size_t rows = std::size_t(area.Bottom() - area.Top() + 1);
    // Row r's changes start at offsets[r]; each row has one slot more than it has cells.
    std::vector<std::size_t> offsets(rows + 1, 0);
    for (std::size_t r = 0; r < rows; ++r)
      offsets[r + 1] = offsets[r] + RowLength(area, area.Top() + int(r)) + 1;
    std::vector<int> changes(offsets.back(), 0);
    for (const TStampRange& r : squares)
      for (int y = r.FirstRow; y <= r.LastRow; ++y) {
        // The area's run of the row holds every square on it, so both columns fall inside it.
        const std::size_t row = offsets[std::size_t(y - area.Top())];
        ++changes[row + std::size_t(r.FirstColumn - area.First(y))];
        --changes[row + std::size_t(r.LastColumn + 1 - area.First(y))];
      }
    for (int y = area.Top(); y <= area.Bottom(); ++y) {
      const std::size_t row = offsets[std::size_t(y - area.Top())];
      const std::size_t cells = area.Index(area.First(y), y);
      int count = 0;
      for (std::size_t i = 0; i < RowLength(area, y); ++i) {
        count += changes[row + i];
        Counts[cells + i] = count;
      }
    }
  }
  // How many stamps cover the cell of area index i.
  int Count(std::size_t i) const { return Counts[i]; }

private:
  std::vector<int> Counts;
  static std::size_t RowLength(const TArea& area, int y)
  {
    return std::size_t(std::max(area.Last(y) - area.First(y) + 1, 0));
  }
};

// The cells of the area as the stamps change them: levels and the type each colour tells.
struct TCells {
  std::vector<std::uint8_t> Levels;
  std::vector<TSurfaceType> Types;
  // The levels before any stamp; only the smoothing changes Levels.
  std::vector<std::uint8_t> Before;
};

TCells ReadCells(const TMapDocument& doc, const TArea& area)
{
  TCells cells{std::vector<std::uint8_t>(area.Size()), std::vector<TSurfaceType>(area.Size()), {}};
  for (int y = area.Top(); y <= area.Bottom(); ++y) {
    const std::size_t row = area.Index(area.First(y), y);
    for (int x = area.First(y); x <= area.Last(y); ++x) {
      const std::size_t i = row + std::size_t(x - area.First(y));
      cells.Levels[i] = doc.GetHeight(x, y);
      cells.Types[i] = SurfaceTypeOfColor(doc.GetCellColor(x, y));
    }
  }
  return cells;
}

// One smoothing stamp's new levels, read from the area's levels as they stand, appended to out
// (the square's cells row by row). The area holds every neighbour of the stamp's cells that lies in
// the map. before and types are scratch copies, kept by the caller from stamp to stamp.
void SmoothStamp(const TCells& cells, const TArea& area, const TStampRange& r, int mapSize,
                 std::vector<std::uint8_t>& before, std::vector<TSurfaceType>& types, std::vector<std::uint8_t>& out)
{
  const int left = std::max(r.FirstColumn - 1, 0);
  const int right = std::min(r.LastColumn + 1, mapSize - 1);
  const int top = std::max(r.FirstRow - 1, 0);
  const int bottom = std::min(r.LastRow + 1, mapSize - 1);
  const int width = right - left + 1;
  before.resize(std::size_t(width) * std::size_t(bottom - top + 1));
  types.resize(before.size());
  for (int y = top; y <= bottom; ++y) {
    const std::size_t from = area.Index(left, y);
    const std::size_t to = std::size_t(y - top) * std::size_t(width);
    std::copy_n(&cells.Levels[from], width, &before[to]);
    std::copy_n(&cells.Types[from], width, &types[to]);
  }
  for (int y = r.FirstRow; y <= r.LastRow; ++y)
    for (int x = r.FirstColumn; x <= r.LastColumn; ++x) {
      const std::size_t here = std::size_t(y - top) * std::size_t(width) + std::size_t(x - left);
      const TSurfaceType type = types[here];
      if (type == stNt) {
        out.push_back(before[here]);
        continue;
      }
      int sum = 0;
      int count = 0;
      for (int ny = std::max(y - 1, top); ny <= std::min(y + 1, bottom); ++ny)
        for (int nx = std::max(x - 1, left); nx <= std::min(x + 1, right); ++nx) {
          const std::size_t i = std::size_t(ny - top) * std::size_t(width) + std::size_t(nx - left);
          if (types[i] == type) {
            sum += before[i];
            ++count;
          }
        }
      // The mean rounded to the nearest, halves up.
      out.push_back(std::uint8_t((2 * sum + count) / (2 * count)));
    }
}

// Writes each row's changed cells as runs through the writer; next(x, y, i) gives the new level
// and type of the cell of area index i, or nothing for a cell left as it is.
template <typename TNext>
void WriteChanged(TCellWriter& writer, const TArea& area, TNext next)
{
  std::vector<TColor> colors(std::size_t(writer.Doc.MapSize));
  std::vector<std::uint8_t> levels(std::size_t(writer.Doc.MapSize));
  for (int y = area.Top(); y <= area.Bottom(); ++y) {
    int runStart = -1;
    const int first = area.First(y);
    const int last = area.Last(y);
    const std::size_t row = area.Index(first, y);
    for (int x = first; x <= last + 1; ++x) {
      const auto cell = x <= last ? next(x, y, row + std::size_t(x - first)) : std::optional<TPick>();
      if (!cell) {
        if (runStart >= 0)
          writer.WriteCells(y, runStart, x - 1, colors.data(), levels.data());
        runStart = -1;
        continue;
      }
      if (runStart < 0)
        runStart = x;
      colors[std::size_t(x - runStart)] = ColorTable[std::size_t(cell->SurfaceType)][std::size_t(cell->Level)];
      levels[std::size_t(x - runStart)] = std::uint8_t(cell->Level);
    }
  }
}

} // namespace

void SculptStamps(TCellWriter& writer, std::span<const TCell> centres, TMirror mirror, TPencilMode mode, int level,
                  int pointSize)
{
  const TMapDocument& doc = writer.Doc;
  if (mode == TPencilMode::Pencil || mode == TPencilMode::Select || mode == TPencilMode::Erode)
    return;
  // The squares of each centre's images on the map; a step's squares end at its entry of ends.
  std::vector<TStampRange> squares;
  std::vector<std::size_t> ends;
  for (const TCell c : centres) {
    for (const TCell image : MirrorImages(c, mirror, doc.MapSize))
      if (const TStampRange r = StampRange(image.X, image.Y, pointSize, doc.MapSize); !r.Empty())
        squares.push_back(r);
    if (ends.empty() ? !squares.empty() : ends.back() != squares.size())
      ends.push_back(squares.size());
  }
  if (squares.empty())
    return;
  const TArea area(squares, doc.MapSize);
  if (mode == TPencilMode::Smooth) {
    TCells cells = ReadCells(doc, area);
    std::vector<std::uint8_t> covered(area.Size(), 0);
    std::vector<std::uint8_t> before;
    std::vector<TSurfaceType> types;
    std::vector<std::uint8_t> smoothed;
    std::size_t first = 0;
    for (const std::size_t end : ends) {
      // Every image of one step reads the levels as they were before the step, so the images of
      // a symmetric map smooth alike; where they overlap they agree.
      smoothed.clear();
      for (std::size_t s = first; s < end; ++s)
        SmoothStamp(cells, area, squares[s], doc.MapSize, before, types, smoothed);
      const std::uint8_t* next = smoothed.data();
      for (std::size_t s = first; s < end; ++s) {
        const TStampRange& r = squares[s];
        const int width = r.LastColumn - r.FirstColumn + 1;
        for (int y = r.FirstRow; y <= r.LastRow; ++y, next += width) {
          std::copy_n(next, width, &cells.Levels[area.Index(r.FirstColumn, y)]);
          std::fill_n(&covered[area.Index(r.FirstColumn, y)], width, 1);
        }
      }
      first = end;
    }
    WriteChanged(writer, area, [&](int x, int y, std::size_t i) -> std::optional<TPick> {
      if (!covered[i] || cells.Types[i] == stNt || cells.Levels[i] == doc.GetHeight(x, y))
        return std::nullopt;
      return TPick{cells.Types[i], cells.Levels[i]};
    });
    return;
  }
  const TCoverage coverage(area, squares);
  WriteChanged(writer, area, [&](int x, int y, std::size_t i) -> std::optional<TPick> {
    const int count = coverage.Count(i);
    if (count == 0)
      return std::nullopt;
    const TSurfaceType type = SurfaceTypeOfColor(doc.GetCellColor(x, y));
    if (type == stNt)
      return std::nullopt;
    const int now = doc.GetHeight(x, y);
    const int next = mode == TPencilMode::Raise   ? Raised(type, now, count)
                     : mode == TPencilMode::Lower ? Raised(type, now, -count)
                                                  : ClampLevel(level);
    if (next == now)
      return std::nullopt;
    return TPick{type, next};
  });
}
