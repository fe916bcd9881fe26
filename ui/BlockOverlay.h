#pragma once
// A rectangle of cells marked over the editor's grid at its pitch: the selection in a two-tone
// dashed outline, or the floating block's cells, translucent, inside the same outline.

#include "CellRect.h"
#include "ViewOverlay.h"

#include <QImage>

class TGridBox;

class TBlockOverlay final : public TViewOverlay {
public:
  // Joins the box's overlays, hidden.
  explicit TBlockOverlay(TGridBox& box);
  ~TBlockOverlay() override;
  TBlockOverlay(const TBlockOverlay&) = delete;
  TBlockOverlay& operator=(const TBlockOverlay&) = delete;

  // Marks cells, an empty rectangle hides; repaints what changed.
  void Show(const TCellRect& cells);
  void Hide() { Show(TCellRect{}); }
  // The cells drawn inside the outline, one image pixel a cell; a null image draws none.
  void SetPicture(QImage picture);
  const TCellRect& Cells() const { return Marked; }

  QRect Bounds() const override;
  void Paint(QPainter& painter, const QRect& clip) const override;

private:
  TGridBox& Box;
  TCellRect Marked;
  QImage Picture;
  // The picture grown to the pitch it was last drawn at, so a move draws it without scaling.
  mutable QImage Grown;
  mutable int GrownPitch = 0;
  const QImage& PictureAtPitch() const;
  void Repaint(const QRect& before, const QRect& after);
  // Repaints only the cells that look different after the block moved from was to Marked; false
  // when that is not less work than the two places whole.
  bool RepaintMoved(const TCellRect& was);
  const QRgb* PictureRow(int y) const;
  // Repaints the outline's pixels around r.
  void UpdateEdges(const QRect& r);
};
