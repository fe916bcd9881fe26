#pragma once
// A thin rectangle over a picture box in two tones side by side, a dark line outside a light one,
// so it shows on every colour, white and black included.

#include "ViewOverlay.h"

#include <cstdint>

class TImageBox;

// Solid for the pencil and the view, dashed for the eraser, a double frame for the fill's cell.
enum class TFrameStyle : std::uint8_t { Pencil, Eraser, Fill, View };

class TFrameOverlay final : public TViewOverlay {
public:
  // Joins the box's overlays, hidden.
  explicit TFrameOverlay(TImageBox& box);
  ~TFrameOverlay() override;
  TFrameOverlay(const TFrameOverlay&) = delete;
  TFrameOverlay& operator=(const TFrameOverlay&) = delete;

  // Shows the frame on rect's edge pixels (box pixels), or one pixel outside them when rect is too
  // small to hold both lines; repaints what changed.
  void Show(const QRect& rect, TFrameStyle style);
  void Hide();
  bool Shown() const { return !Rect.isEmpty(); }
  TFrameStyle Style() const { return Look; }

  QRect Bounds() const override;
  void Paint(QPainter& painter, const QRect& clip) const override;

private:
  TImageBox& Box;
  QRect Rect;
  TFrameStyle Look = TFrameStyle::Pencil;
  void UpdateEdges(const QRect& r);
};
