#include "BlockOverlay.h"

#include "GridBox.h"
#include "ViewGeometry.h"

#include <QPainter>

#include <algorithm>

namespace {

constexpr QColor OutlineLight{255, 255, 255};
constexpr QColor OutlineDark{0, 0, 0};
constexpr int DashLength = 4;
// The largest grown picture kept, in pixels (16 MiB); past it the picture is scaled as drawn.
constexpr qsizetype MaxGrownPixels = qsizetype(1) << 22;

QRect ToQRect(const TPixelRect& r)
{
  return QRect(r.Left, r.Top, r.Width, r.Height);
}

} // namespace

TBlockOverlay::TBlockOverlay(TGridBox& box) : Box(box)
{
  Box.Overlays.push_back(this);
}

TBlockOverlay::~TBlockOverlay()
{
  std::erase(Box.Overlays, this);
}

void TBlockOverlay::Show(const TCellRect& cells)
{
  const TCellRect shown = cells.Empty() ? TCellRect{} : cells;
  if (shown == Marked)
    return;
  const QRect before = Bounds();
  Marked = shown;
  Repaint(before, Bounds());
}

void TBlockOverlay::SetPicture(QImage picture)
{
  Picture = std::move(picture);
  Grown = QImage();
  GrownPitch = 0;
  Box.update(Bounds());
}

void TBlockOverlay::Repaint(const QRect& before, const QRect& after)
{
  // Without a picture only the outline's edges change, not the cells inside it.
  if (Picture.isNull()) {
    for (const QRect& r : {before, after})
      if (!r.isEmpty()) {
        Box.update(QRect(r.left(), r.top(), r.width(), 1));
        Box.update(QRect(r.left(), r.bottom(), r.width(), 1));
        Box.update(QRect(r.left(), r.top(), 1, r.height()));
        Box.update(QRect(r.right(), r.top(), 1, r.height()));
      }
    return;
  }
  Box.update(before);
  Box.update(after);
}

QRect TBlockOverlay::Bounds() const
{
  return ToQRect(PixelsOfCells(Marked, Box.Pitch()));
}

const QImage& TBlockOverlay::PictureAtPitch() const
{
  const int pitch = Box.Pitch();
  if (pitch == GrownPitch)
    return Grown.isNull() ? Picture : Grown;
  GrownPitch = pitch;
  const QSize size = Picture.size() * pitch;
  Grown = qsizetype(size.width()) * size.height() > MaxGrownPixels
              ? QImage()
              : Picture.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                    .convertToFormat(QImage::Format_ARGB32_Premultiplied);
  return Grown.isNull() ? Picture : Grown;
}

void TBlockOverlay::Paint(QPainter& painter, const QRect&) const
{
  const QRect pixels = Bounds();
  if (pixels.isEmpty())
    return;
  if (!Picture.isNull())
    painter.drawImage(pixels, PictureAtPitch());
  const QRect r = pixels.adjusted(0, 0, -1, -1);
  painter.setPen(QPen(OutlineLight, 1));
  painter.drawRect(r);
  QPen dashes(OutlineDark, 1, Qt::CustomDashLine);
  dashes.setDashPattern({qreal(DashLength), qreal(DashLength)});
  painter.setPen(dashes);
  painter.drawRect(r);
}
