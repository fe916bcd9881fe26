#pragma once
// The mirror's axes over the editor's grid at its pitch: the line between the two middle columns,
// rows, or both.

#include "Mirror.h"
#include "ViewOverlay.h"

class TGridBox;

class TMirrorOverlay final : public TViewOverlay {
public:
  // Joins the box's overlays, hidden.
  explicit TMirrorOverlay(TGridBox& box);
  ~TMirrorOverlay() override;
  TMirrorOverlay(const TMirrorOverlay&) = delete;
  TMirrorOverlay& operator=(const TMirrorOverlay&) = delete;

  // The axes of mirror over a map of mapSize cells a side; repaints what changed.
  void Show(TMirror mirror, int mapSize);

  QRect Bounds() const override;
  void Paint(QPainter& painter, const QRect& clip) const override;

private:
  TGridBox& Box;
  TMirror Axes = TMirror::Off;
  int MapSize = 0;
  QRect Vertical() const;
  QRect Horizontal() const;
};
