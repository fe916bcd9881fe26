#pragma once
// A picture drawn over part of a picture box in place of the image below it, such as the relief
// shading over the overview's raster; the image itself stays as it is.

#include "ViewOverlay.h"

#include <QImage>
#include <QPainter>

class TPictureOverlay final : public TViewOverlay {
public:
  // In the box's pixels; Area is the part shown, empty while hidden.
  QImage Picture;
  QRect Area;

  QRect Bounds() const override { return Area; }
  void Paint(QPainter& painter, const QRect&) const override { painter.drawImage(Area.topLeft(), Picture, Area); }
};
