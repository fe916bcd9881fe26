#pragma once
// A widget that shows one image pixel for pixel and repaints only the rectangles it is told of,
// with overlays drawn over the image; its mouse events go to handlers set by the owning window.

#include "ViewOverlay.h"

#include <QImage>
#include <QWidget>

#include <functional>
#include <vector>

class QMouseEvent;

class TImageBox : public QWidget {
public:
  using TMouseHandler = std::function<void(QMouseEvent*)>;

  explicit TImageBox(QWidget* parent = nullptr);

  QImage Image;
  TMouseHandler OnMouseDown;
  TMouseHandler OnMouseMove;
  TMouseHandler OnMouseUp;
  std::function<void()> OnEnter;
  std::function<void()> OnLeave;
  // Drawn over the picture in this order; each repaints the rectangles it changes itself.
  std::vector<const TViewOverlay*> Overlays;

  // Takes a new image and sizes the widget to it.
  void SetImage(QImage image);
  // Releases the image's pixels; the widget shrinks to nothing.
  void ReleaseImage();

protected:
  // The widget's size for the image; a zoomed box shows it larger.
  virtual QSize PictureSize() const { return Image.size(); }
  // Draws the picture's part inside rect; the image itself, pixel for pixel, by default.
  virtual void PaintPicture(QPainter& painter, const QRect& rect);
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
};
