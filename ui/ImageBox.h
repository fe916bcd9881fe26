#pragma once
// A widget that shows one image pixel for pixel and repaints only the rectangles it is told of;
// its mouse events go to handlers set by the owning window.

#include <QImage>
#include <QWidget>

#include <functional>

class QMouseEvent;
class QPainter;

class TImageBox : public QWidget {
public:
  using TMouseHandler = std::function<void(QMouseEvent*)>;

  explicit TImageBox(QWidget* parent = nullptr);

  QImage Image;
  TMouseHandler OnMouseDown;
  TMouseHandler OnMouseMove;
  TMouseHandler OnMouseUp;
  // Draws what lies over the image (outlines, previews), inside the rectangle being repainted.
  std::function<void(QPainter&)> OnPaintOver;

  // Takes a new image and sizes the widget to it.
  void SetImage(QImage image);
  // Releases the image's pixels; the widget shrinks to nothing.
  void ReleaseImage();

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
};
