#include "FrameOverlay.h"

#include "ImageBox.h"

#include <QPainter>
#include <QPen>

#include <algorithm>

namespace {

constexpr QRgb DarkTone = 0xFF000000;
constexpr QRgb LightTone = 0xFFFFFFFF;
constexpr int EraserDash = 3;

// A one-pixel frame on the edge pixels of r.
void DrawFrame(QPainter& painter, const QRect& r, QRgb color, bool dashed)
{
  if (r.isEmpty())
    return;
  QPen pen{QColor::fromRgb(color)};
  pen.setWidth(0);
  if (dashed)
    pen.setDashPattern({EraserDash, EraserDash});
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  // A cosmetic pen's rectangle covers width + 1 pixels: one less keeps it on r's edges.
  painter.drawRect(r.adjusted(0, 0, -1, -1));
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
  Box.update(Rect);
  Rect = rect;
  Look = style;
  Box.update(Rect);
}

void TFrameOverlay::Hide()
{
  Show(QRect(), Look);
}

void TFrameOverlay::Paint(QPainter& painter) const
{
  const bool dashed = Look == TFrameStyle::Eraser;
  DrawFrame(painter, Rect, DarkTone, false);
  // The eraser's light line is broken, so its frame reads as dashes on any ground.
  DrawFrame(painter, Rect.adjusted(1, 1, -1, -1), LightTone, dashed);
  if (Look == TFrameStyle::Fill)
    DrawFrame(painter, Rect.adjusted(2, 2, -2, -2), DarkTone, false);
}
