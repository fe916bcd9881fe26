#include "ImageBox.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

TImageBox::TImageBox(QWidget* parent) : QWidget(parent) {}

void TImageBox::SetImage(QImage image)
{
  Image = std::move(image);
  // An opaque image covers every pixel it is asked for, so nothing is painted under it first.
  setAttribute(Qt::WA_OpaquePaintEvent, !Image.hasAlphaChannel());
  setFixedSize(PictureSize());
  update();
}

void TImageBox::ReleaseImage()
{
  Image = QImage();
  setFixedSize(0, 0);
}

void TImageBox::PaintPicture(QPainter& painter, const QRect& rect)
{
  const QRect r = rect & Image.rect();
  painter.drawImage(r.topLeft(), Image, r);
}

void TImageBox::paintEvent(QPaintEvent* event)
{
  if (Image.isNull())
    return;
  QPainter painter(this);
  // Rectangle by rectangle, each its own clip: a frame's edges are thin strips far apart, and
  // under a clip of several rectangles Qt's raster engine draws span by span on its thread pool,
  // whose wake-ups cost more than the pixels.
  for (const QRect& r : event->region()) {
    painter.setClipRect(r);
    PaintPicture(painter, r);
    for (const TViewOverlay* overlay : Overlays)
      if (overlay->Bounds().intersects(r))
        overlay->Paint(painter, r);
  }
}

void TImageBox::enterEvent(QEnterEvent*)
{
  if (OnEnter)
    OnEnter();
}

void TImageBox::leaveEvent(QEvent*)
{
  if (OnLeave)
    OnLeave();
}

void TImageBox::mousePressEvent(QMouseEvent* event)
{
  if (OnMouseDown)
    OnMouseDown(event);
}

void TImageBox::mouseMoveEvent(QMouseEvent* event)
{
  if (OnMouseMove)
    OnMouseMove(event);
}

void TImageBox::mouseReleaseEvent(QMouseEvent* event)
{
  if (OnMouseUp)
    OnMouseUp(event);
}
