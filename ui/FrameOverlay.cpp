#include "FrameOverlay.h"

#include "ImageBox.h"

#include <QPainter>

#include <algorithm>

namespace {

constexpr QRgb DarkTone = 0xFF000000;
constexpr QRgb LightTone = 0xFFFFFFFF;
constexpr int EraserDash = 3;
// The most pixels a frame's edge takes: the fill's double frame.
constexpr int EdgeDepth = 3;
// The narrowest rectangle that holds the dark and the light line on each side within itself.
constexpr int MinInside = 4;
// The largest box around an old and a new frame repainted whole rather than edge by edge.
constexpr qint64 WholeRepaintPixels = 256 * 256;

// A one-pixel frame on the edge pixels of r, filled pixel-exact; dashed, every other run of
// EraserDash pixels.
void DrawFrame(QPainter& painter, const QRect& r, QRgb color, bool dashed)
{
  if (r.isEmpty())
    return;
  const QColor c = QColor::fromRgb(color);
  const auto line = [&](QRect edge, bool across) {
    if (!dashed) {
      painter.fillRect(edge, c);
      return;
    }
    const int length = across ? edge.width() : edge.height();
    for (int i = 0; i < length; i += 2 * EraserDash) {
      const int n = std::min(EraserDash, length - i);
      painter.fillRect(across ? QRect(edge.left() + i, edge.top(), n, 1) : QRect(edge.left(), edge.top() + i, 1, n), c);
    }
  };
  line(QRect(r.left(), r.top(), r.width(), 1), true);
  line(QRect(r.left(), r.bottom(), r.width(), 1), true);
  line(QRect(r.left(), r.top(), 1, r.height()), false);
  line(QRect(r.right(), r.top(), 1, r.height()), false);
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
  // A small frame moved a step repaints the box around both at once: one rectangle is drawn
  // faster than eight thin strips beside the stroke's own.
  const QRect both = before.united(after);
  if (before.intersects(after) && qint64(both.width()) * both.height() <= WholeRepaintPixels) {
    Box.update(both);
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

void TFrameOverlay::Paint(QPainter& painter) const
{
  const bool dashed = Look == TFrameStyle::Eraser;
  const QRect outer = Bounds();
  DrawFrame(painter, outer, DarkTone, false);
  // The eraser's light line is broken, so its frame reads as dashes on any ground.
  DrawFrame(painter, outer.adjusted(1, 1, -1, -1), LightTone, dashed);
  if (Look == TFrameStyle::Fill)
    DrawFrame(painter, outer.adjusted(2, 2, -2, -2), DarkTone, false);
}
