#include "LandCells.h"

#include "Elevation.h"
#include "PencilStamp.h"
#include "SeededRandom.h"
#include "SurfaceType.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <utility>
#include <vector>

namespace {

// How far past a stamp's square its droplets may run and wear.
constexpr int StampMargin = 4;

TCellRect Turned(const TCellRect& rect, TMirrorTurn turn, int mapSize)
{
  const TCell a = turn(TCell{rect.Left, rect.Top}, mapSize);
  const TCell b = turn(TCell{rect.Right, rect.Bottom}, mapSize);
  return TCellRect{std::min(a.X, b.X), std::min(a.Y, b.Y), std::max(a.X, b.X), std::max(a.Y, b.Y)};
}

bool Inside(const TCellRect& rect, TCell cell)
{
  return cell.X >= rect.Left && cell.X <= rect.Right && cell.Y >= rect.Top && cell.Y <= rect.Bottom;
}

bool Overlap(const TCellRect& a, const TCellRect& b)
{
  return a.Left <= b.Right && b.Left <= a.Right && a.Top <= b.Bottom && b.Top <= a.Bottom;
}

// The images of one step whose patches overlap, joined into groups. A group makes one stamp
// between its images: each gives its share of the change, so images on an axis wear as one stamp
// does and do not pile change on change where they meet (four changes of one pit, added, overfill
// it; stroke after stroke the middle would climb to the scale's ends).
class TImageGroups {
public:
  TImageGroups(const TCellRect& patch, const TMirrorTurns& turns, int mapSize) : Count(turns.Count)
  {
    for (int k = 0; k < Count; ++k) {
      Rects[std::size_t(k)] = Turned(patch, turns.Turns[std::size_t(k)], mapSize);
      Group[std::size_t(k)] = k;
    }
    for (int a = 0; a < Count; ++a)
      for (int b = a + 1; b < Count; ++b)
        if (Overlap(Rects[std::size_t(a)], Rects[std::size_t(b)]) && !Together(a, b)) {
          const int from = Group[std::size_t(b)];
          for (int k = 0; k < Count; ++k)
            if (Group[std::size_t(k)] == from)
              Group[std::size_t(k)] = Group[std::size_t(a)];
        }
  }
  const TCellRect& Rect(int k) const { return Rects[std::size_t(k)]; }
  bool Together(int a, int b) const { return Group[std::size_t(a)] == Group[std::size_t(b)]; }
  int Size(int k) const
  {
    int size = 0;
    for (int j = 0; j < Count; ++j)
      size += Together(j, k);
    return size;
  }

private:
  int Count;
  std::array<TCellRect, 4> Rects{};
  std::array<int, 4> Group{};
};

// sum / parts rounded to the nearest, halves away from zero, alike for a change and its negative.
int Share(int sum, int parts)
{
  const int whole = (2 * std::abs(sum) + parts) / (2 * parts);
  return sum < 0 ? -whole : whole;
}

// The block's cells that differ from the map, as runs through the writer, so the stroke keeps
// only what it changed.
void WriteChangedRuns(TCellWriter& writer, const TCellBlock& block, TCell topLeft)
{
  const TMapDocument& doc = writer.Doc;
  for (int y = 0; y < block.Height; ++y) {
    const auto same = [&](int x) {
      return block.Colors[block.Index(x, y)] == doc.GetCellColor(topLeft.X + x, topLeft.Y + y) &&
             block.Levels[block.Index(x, y)] == doc.GetHeight(topLeft.X + x, topLeft.Y + y);
    };
    int x = 0;
    while (x < block.Width) {
      if (same(x)) {
        ++x;
        continue;
      }
      int end = x;
      while (end + 1 < block.Width && !same(end + 1))
        ++end;
      writer.WriteCells(topLeft.Y + y, topLeft.X + x, topLeft.X + end, &block.Colors[block.Index(x, y)],
                        &block.Levels[block.Index(x, y)]);
      x = end + 1;
    }
  }
}

} // namespace

TMapPatch ReadPatch(const TMapDocument& doc, TCellRect rect)
{
  TMapPatch patch;
  rect.Left = std::max(rect.Left, 0);
  rect.Top = std::max(rect.Top, 0);
  rect.Right = std::min(rect.Right, doc.MapSize - 1);
  rect.Bottom = std::min(rect.Bottom, doc.MapSize - 1);
  if (rect.Empty())
    return patch;
  patch.Rect = rect;
  patch.Field = THeightField(rect.Width(), rect.Height());
  patch.Before.resize(patch.Field.Elevation.size());
  for (int y = 0; y < rect.Height(); ++y)
    for (int x = 0; x < rect.Width(); ++x) {
      const std::size_t i = patch.Field.Index(x, y);
      const TSurfaceType type = SurfaceTypeOfColor(doc.GetCellColor(rect.Left + x, rect.Top + y));
      const int e = ElevationOf(type, doc.GetHeight(rect.Left + x, rect.Top + y));
      patch.Before[i] = e;
      patch.Field.Elevation[i] = float(e);
      patch.Field.Wall[i] = type == stNt;
    }
  return patch;
}

TCellBlock PatchedBlock(const TMapDocument& doc, const TMapPatch& patch)
{
  TCellBlock block = CopyBlock(doc, patch.Rect);
  for (std::size_t i = 0; i < patch.Before.size(); ++i) {
    if (patch.Field.Wall[i])
      continue;
    const int e = ElevationOfHeight(patch.Field.Elevation[i]);
    // An untouched cell keeps its own type: water at level 0 stands at elevation 0 like land.
    if (e == patch.Before[i])
      continue;
    const TPick pick = PickFromElevation(e);
    block.Colors[i] = ColorForLevel(pick.SurfaceType, pick.Level);
    block.Levels[i] = std::uint8_t(pick.Level);
  }
  return block;
}

std::optional<TCellBlock> ErodedBlock(const TMapDocument& doc, TCellRect rect, const TErosion& erosion,
                                      const TErosionProgress& progress)
{
  TMapPatch patch = ReadPatch(doc, rect);
  if (!Erode(patch.Field, erosion, progress))
    return std::nullopt;
  return PatchedBlock(doc, patch);
}

void ErosionStamps(TCellWriter& writer, std::span<const TCell> centres, TMirror mirror, int pointSize)
{
  const TMapDocument& doc = writer.Doc;
  const TMirrorTurns turns = MirrorTurns(mirror);
  std::vector<int> change;
  // Each image's cells as the step leaves them, with the map cell of their top left.
  std::vector<std::pair<TCell, TCellBlock>> images;
  for (const TCell c : centres) {
    const TStampRange square = StampRange(c.X, c.Y, pointSize, doc.MapSize);
    if (square.Empty())
      continue;
    TMapPatch patch = ReadPatch(doc, TCellRect{square.FirstColumn - StampMargin, square.FirstRow - StampMargin,
                                               square.LastColumn + StampMargin, square.LastRow + StampMargin});
    TErosion erosion;
    erosion.Droplets = StampDropletsPerCell * (square.LastColumn - square.FirstColumn + 1) *
                       (square.LastRow - square.FirstRow + 1);
    // The same stamp at the same cell lets the same droplets fall.
    erosion.Seed = MixedSeed(std::uint64_t(c.X), std::uint64_t(c.Y));
    ErodeHydraulic(patch.Field, erosion,
                   TDropArea{square.FirstColumn - patch.Rect.Left, square.FirstRow - patch.Rect.Top,
                             square.LastColumn - patch.Rect.Left, square.LastRow - patch.Rect.Top});
    // Whole steps of elevation, so each image is given the same change to the last bit.
    change.resize(patch.Before.size());
    for (std::size_t i = 0; i < change.size(); ++i)
      change[i] = patch.Field.Wall[i] ? 0 : ElevationOfHeight(patch.Field.Elevation[i]) - patch.Before[i];
    const TImageGroups groups(patch.Rect, turns, doc.MapSize);
    // Every image is worked out from the map before the step and only then written: a cell two
    // images share comes out alike in both, so the second writes nothing more.
    images.clear();
    for (int k = 0; k < turns.Count; ++k) {
      TMapPatch image = ReadPatch(doc, groups.Rect(k));
      for (int y = 0; y < image.Rect.Height(); ++y)
        for (int x = 0; x < image.Rect.Width(); ++x) {
          const TCell cell{image.Rect.Left + x, image.Rect.Top + y};
          int sum = 0;
          // A turn is its own inverse: it gives the centre's cell that lands here. Only images of
          // this one's group reach the cell.
          for (const TMirrorTurn turn : turns)
            if (const TCell from = turn(cell, doc.MapSize); Inside(patch.Rect, from))
              sum += change[patch.Field.Index(from.X - patch.Rect.Left, from.Y - patch.Rect.Top)];
          const std::size_t i = image.Field.Index(x, y);
          image.Field.Elevation[i] = float(image.Before[i] + Share(sum, groups.Size(k)));
        }
      images.emplace_back(TCell{image.Rect.Left, image.Rect.Top}, PatchedBlock(doc, image));
    }
    for (const auto& [topLeft, block] : images)
      WriteChangedRuns(writer, block, topLeft);
  }
}
