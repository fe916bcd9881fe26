#pragma once
// The window's own pixels under a painter. Qt's raster engine fills even a one-pixel line span by
// span, a call per row; where the painter draws on a plain 32-bit image at whole-pixel offsets,
// these write the pixels themselves.

#include <QImage>
#include <QRect>

class QPainter;

// The part r (in the painter's coordinates) of the image the painter draws on, as an image sharing
// its memory; null when the painter's device is not such an image or r is not wholly on it.
QImage DirectPart(QPainter& painter, const QRect& r);

// Fills rectangles of opaque colours within a clip, straight into the painter's image when it can,
// otherwise through the painter.
class TRectFiller {
public:
  TRectFiller(QPainter& painter, const QRect& clip);
  void Fill(const QRect& r, QRgb color);
  // Every other run of dash pixels along a one-pixel line, from its start.
  void Dashes(const QRect& line, int dash, QRgb color);

private:
  QPainter& Painter;
  QRect Clip;
  uchar* Bits = nullptr;
  qsizetype Stride = 0;
  QPoint Offset;
};
