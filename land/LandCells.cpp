#include "LandCells.h"

#include "Elevation.h"
#include "PencilStamp.h"
#include "SeededRandom.h"
#include "SurfaceType.h"

#include <algorithm>

namespace {

// How far past a stamp's square its droplets may run and wear.
constexpr int StampMargin = 4;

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

void ErosionStamps(TCellWriter& writer, std::span<const TCell> centres, int pointSize)
{
  const TMapDocument& doc = writer.Doc;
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
    const TCellBlock block = PatchedBlock(doc, patch);
    for (int y = 0; y < block.Height; ++y) {
      // Only the runs that changed go through the writer, so the stroke keeps what it touched.
      int x = 0;
      while (x < block.Width) {
        const auto same = [&](int at) {
          return block.Colors[block.Index(at, y)] == doc.GetCellColor(patch.Rect.Left + at, patch.Rect.Top + y) &&
                 block.Levels[block.Index(at, y)] == doc.GetHeight(patch.Rect.Left + at, patch.Rect.Top + y);
        };
        if (same(x)) {
          ++x;
          continue;
        }
        int end = x;
        while (end + 1 < block.Width && !same(end + 1))
          ++end;
        writer.WriteCells(patch.Rect.Top + y, patch.Rect.Left + x, patch.Rect.Left + end, &block.Colors[block.Index(x, y)],
                          &block.Levels[block.Index(x, y)]);
        x = end + 1;
      }
    }
  }
}
