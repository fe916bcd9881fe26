/*
 * Draws the mirror's axes as one-pixel lines over a grid box. The overlay adds itself to the box's
 * overlay list and removes itself on destruction, so the box must outlive it. Show repaints the
 * rectangles of the old axes and then those of the new ones, so a change both erases and draws.
 * Bounds and Paint are derived from the same two rectangles.
 */
#include "MirrorOverlay.h"

#include "DirectPixels.h"
#include "GridBox.h"

#include <QPainter>

#include <algorithm>

namespace {

constexpr QRgb MirrorAxisColor = 0xFFFF00FF;

} // namespace

TMirrorOverlay::TMirrorOverlay(TGridBox& box) : Box(box)
{
  Box.Overlays.push_back(this);
}

TMirrorOverlay::~TMirrorOverlay()
{
  std::erase(Box.Overlays, this);
}

void TMirrorOverlay::Show(TMirror mirror, int mapSize)
{
  // No change, no repaint.
  if (mirror == Axes && mapSize == MapSize)
    return;
  // Invalidates the old axes before they change, so they get erased.
  Box.update(Vertical());
  Box.update(Horizontal());
  Axes = mirror;
  MapSize = mapSize;
  Box.update(Vertical());
  Box.update(Horizontal());
}

QRect TMirrorOverlay::Vertical() const
{
  // The axis lies between the two middle columns, on their shared grid line.
  const int side = MapSize * Box.Pitch();
  if (Axes != TMirror::LeftRight && Axes != TMirror::Both)
    return {};
  // With 64 cells at a pitch of 8, the side is 512 and the line is at x = 256, between columns 31
  // and 32.
  return QRect(side / 2, 0, 1, side);
}

QRect TMirrorOverlay::Horizontal() const
{
  const int side = MapSize * Box.Pitch();
  if (Axes != TMirror::TopBottom && Axes != TMirror::Both)
    return {};
  return QRect(0, side / 2, side, 1);
}

QRect TMirrorOverlay::Bounds() const
{
  // An empty rectangle adds nothing to the union, so one axis gives its own bounds.
  return Vertical() | Horizontal();
}

void TMirrorOverlay::Paint(QPainter& painter, const QRect& clip) const
{
  TRectFiller filler(painter, clip);
  for (const QRect& axis : {Vertical(), Horizontal()})
    filler.Fill(axis, MirrorAxisColor);
}
