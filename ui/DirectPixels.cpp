#include "DirectPixels.h"

#include <QPaintEngine>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// The image a painter draws on and the offset of the painter's origin on it, when pixels can be
// written there directly: 32-bit, one image pixel per painter pixel, drawn over opaquely.
QImage* TargetOf(QPainter& painter, QPoint& offset)
{
  QPaintEngine* engine = painter.paintEngine();
  QPaintDevice* device = engine ? engine->paintDevice() : nullptr;
  if (!device || device->devType() != QInternal::Image)
    return nullptr;
  const QTransform& t = painter.deviceTransform();
  if (t.type() > QTransform::TxTranslate || t.dx() != std::floor(t.dx()) || t.dy() != std::floor(t.dy()) ||
      painter.opacity() != 1.0 || painter.compositionMode() != QPainter::CompositionMode_SourceOver)
    return nullptr;
  auto* image = static_cast<QImage*>(device);
  switch (image->format()) {
  case QImage::Format_RGB32:
  case QImage::Format_ARGB32:
  case QImage::Format_ARGB32_Premultiplied: break;
  default: return nullptr;
  }
  offset = QPoint(int(t.dx()), int(t.dy()));
  return image;
}

// The image's memory as the painter writes it; bits() could detach a shared image from the
// memory the painter draws on.
uchar* BitsOf(QImage& image)
{
  return const_cast<uchar*>(image.constBits());
}

} // namespace

QImage DirectPart(QPainter& painter, const QRect& r)
{
  QPoint offset;
  QImage* target = TargetOf(painter, offset);
  if (!target || target->format() != QImage::Format_RGB32)
    return {};
  const QRect on = r.translated(offset);
  if (on.isEmpty() || !target->rect().contains(on))
    return {};
  return QImage(BitsOf(*target) + on.top() * target->bytesPerLine() + on.left() * qsizetype(sizeof(QRgb)), on.width(),
                on.height(), target->bytesPerLine(), QImage::Format_RGB32);
}

TRectFiller::TRectFiller(QPainter& painter, const QRect& clip) : Painter(painter), Clip(clip)
{
  QImage* target = TargetOf(painter, Offset);
  if (!target)
    return;
  // Only what is on the image is written: the clip narrows to it.
  Clip &= target->rect().translated(-Offset);
  Bits = BitsOf(*target);
  Stride = target->bytesPerLine();
}

void TRectFiller::Dashes(const QRect& line, int dash, QRgb color)
{
  const bool across = line.height() == 1;
  const int length = across ? line.width() : line.height();
  // Only the dashes within the clip: from the period it starts in to where it ends.
  const int from = across ? Clip.left() - line.left() : Clip.top() - line.top();
  const int to = std::min(length, across ? Clip.right() + 1 - line.left() : Clip.bottom() + 1 - line.top());
  for (int i = std::max(0, from) / (2 * dash) * (2 * dash); i < to; i += 2 * dash) {
    const int n = std::min(dash, length - i);
    Fill(across ? QRect(line.left() + i, line.top(), n, 1) : QRect(line.left(), line.top() + i, 1, n), color);
  }
}

void TRectFiller::Fill(const QRect& r, QRgb color)
{
  const QRect part = r & Clip;
  if (part.isEmpty())
    return;
  if (!Bits) {
    Painter.fillRect(part, QColor::fromRgb(color));
    return;
  }
  const QRgb pixel = color | 0xFF000000u;
  uchar* row = Bits + (part.top() + Offset.y()) * Stride + (part.left() + Offset.x()) * qsizetype(sizeof(QRgb));
  // Most fills are a frame's one-pixel sides: a store a row, not a fill's set-up a row.
  if (part.width() == 1) {
    for (int y = 0; y < part.height(); ++y, row += Stride)
      *reinterpret_cast<QRgb*>(row) = pixel;
    return;
  }
  for (int y = 0; y < part.height(); ++y, row += Stride)
    std::fill_n(reinterpret_cast<QRgb*>(row), part.width(), pixel);
}
