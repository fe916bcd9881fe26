#pragma once
// Something drawn over a picture box's image and never into it: the pencil's outline, the editor's
// view on the overview, the relief over the raster. It knows the pixels it covers, so a change
// repaints only the rectangles it leaves and enters.

#include <QRect>

class QPainter;

class TViewOverlay {
public:
  virtual ~TViewOverlay() = default;
  // The box pixels it covers now; empty while hidden.
  virtual QRect Bounds() const = 0;
  // Draws itself; the painter is clipped to clip, the rectangle being repainted.
  virtual void Paint(QPainter& painter, const QRect& clip) const = 0;
};
