#include "FrameOverlay.h"

#include "DirectPixels.h"
#include "ImageBox.h"

#include <QPainter>
#include <QRegion>

#include <algorithm>

namespace {

constexpr QRgb DarkTone = 0xFF000000;
constexpr QRgb LightTone = 0xFFFFFFFF;
constexpr int EraserDash = 3;
// The most pixels a frame's edge takes: the fill's double frame.
constexpr int EdgeDepth = 3;
// The narrowest rectangle that holds the dark and the light line on each side within itself.
constexpr int MinInside = 4;
// The largest box around an old and a new frame whose edges are repainted as one ring.
constexpr qint64 RingRepaintPixels = 512 * 512;

// A one-pixel frame on the edge pixels of r, filled pixel-exact; dashed, every other run of
// EraserDash pixels.
void DrawFrame(TRectFiller& filler, const QRect& r, QRgb color, bool dashed)
{
  if (r.isEmpty())
    return;
  for (const QRect& edge : {QRect(r.left(), r.top(), r.width(), 1), QRect(r.left(), r.bottom(), r.width(), 1),
                            QRect(r.left(), r.top(), 1, r.height()), QRect(r.right(), r.top(), 1, r.height())}) {
    if (dashed)
      filler.Dashes(edge, EraserDash, color);
    else
      filler.Fill(edge, color);
  }
}

} // namespace

TFrameOverlay::TFrameOverlay(TImageBox& box) : Box(box)
{
  Box.Overlays.push_back(this);
}

TFrameOverlay::~TFrameOverlay()
{
  std::erase(Box.Overlays, this);
}

void TFrameOverlay::Show(const QRect& rect, TFrameStyle style)
{
  if (rect == Rect && style == Look)
    return;
  const QRect before = Bounds();
  Rect = rect;
  Look = style;
  const QRect after = Bounds();
  // A frame moved a step repaints one ring around both: the box holding them less the inside
  // common to both, which neither frame's edges reach. Four rectangles are drawn faster than
  // eight thin strips beside the stroke's own.
  const QRect both = before.united(after);
  if (before.intersects(after) && qint64(both.width()) * both.height() <= RingRepaintPixels) {
    const QRect inside = before.intersected(after).adjusted(EdgeDepth, EdgeDepth, -EdgeDepth, -EdgeDepth);
    Box.update(inside.isEmpty() ? QRegion(both) : QRegion(both).subtracted(inside));
    return;
  }
  UpdateEdges(before);
  UpdateEdges(after);
}

void TFrameOverlay::UpdateEdges(const QRect& r)
{
  // Only the frame's own pixels change: its four edges, not the picture inside.
  if (r.isEmpty())
    return;
  const int depth = std::min({EdgeDepth, r.width(), r.height()});
  Box.update(QRect(r.left(), r.top(), r.width(), depth));
  Box.update(QRect(r.left(), r.bottom() - depth + 1, r.width(), depth));
  Box.update(QRect(r.left(), r.top(), depth, r.height()));
  Box.update(QRect(r.right() - depth + 1, r.top(), depth, r.height()));
}

QRect TFrameOverlay::Bounds() const
{
  if (Rect.isEmpty())
    return {};
  return Rect.width() < MinInside || Rect.height() < MinInside ? Rect.adjusted(-1, -1, 1, 1) : Rect;
}

void TFrameOverlay::Hide()
{
  Show(QRect(), Look);
}

void TFrameOverlay::Paint(QPainter& painter, const QRect& clip) const
{
  const bool dashed = Look == TFrameStyle::Eraser;
  const QRect outer = Bounds();
  TRectFiller filler(painter, clip);
  DrawFrame(filler, outer, DarkTone, false);
  // The eraser's light line is broken, so its frame reads as dashes on any ground.
  DrawFrame(filler, outer.adjusted(1, 1, -1, -1), LightTone, dashed);
  if (Look == TFrameStyle::Fill)
    DrawFrame(filler, outer.adjusted(2, 2, -2, -2), DarkTone, false);
}
