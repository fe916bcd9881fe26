#pragma once
// The editor's picture at any zoom: at the default pitch its grid image pixel for pixel; at 16 and
// 32 the same image with every cell grown and the lines kept one pixel; at 2 and 4 plain squares
// of the cells' colours. With relief shading, the shaded colours in place of the image. Only the
// exposed part is drawn.

#include "ImageBox.h"
#include "MapDocument.h"
#include "Relief.h"

#include <vector>

class TGridBox final : public TImageBox {
public:
  explicit TGridBox(const TMapDocument& doc, QWidget* parent = nullptr);

  int Pitch() const { return CellPixels; }
  // Cells a side of the grid image; 0 without one.
  int Cells() const;
  // A new pitch; the widget takes the grid's size at it.
  void SetPitch(int pitch);
  // The shaded colours to show in place of the plain ones, or null for the plain picture.
  void ShowRelief(const TReliefShading* relief);
  // Draws the part rect of the picture at the current pitch into out, from its top-left corner.
  void Compose(QImage& out, const QRect& rect) const;

protected:
  QSize PictureSize() const override;
  void PaintPicture(QPainter& painter, const QRect& rect) override;

private:
  const TMapDocument& Doc;
  const TReliefShading* Relief = nullptr;
  int CellPixels;
  // Reused from paint to paint: the composed part and the source column of each of its columns.
  QImage Scratch;
  mutable std::vector<int> Columns;
  void ComposeFromImage(QImage& out, const QRect& rect) const;
  void ComposeFromColors(QImage& out, const QRect& rect) const;
};
