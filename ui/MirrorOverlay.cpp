#include "MirrorOverlay.h"

#include "GridBox.h"

#include <QPainter>

#include <algorithm>

namespace {

constexpr QColor MirrorAxisColor{255, 0, 255};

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
  if (mirror == Axes && mapSize == MapSize)
    return;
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
  return Vertical() | Horizontal();
}

void TMirrorOverlay::Paint(QPainter& painter) const
{
  for (const QRect& axis : {Vertical(), Horizontal()})
    if (!axis.isEmpty())
      painter.fillRect(axis, MirrorAxisColor);
}
