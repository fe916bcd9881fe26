#include "BlockOverlay.h"

#include "DirectPixels.h"
#include "GridBox.h"
#include "ViewGeometry.h"

#include <QPainter>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

constexpr QRgb OutlineLight = 0xFFFFFFFF;
constexpr QRgb OutlineDark = 0xFF000000;
constexpr int DashLength = 4;
// The largest grown picture kept, in pixels (16 MiB); past it the picture is scaled as drawn.
constexpr qsizetype MaxGrownPixels = qsizetype(1) << 22;
// Past this many rectangles of changed cells a move repaints its old and new places whole.
constexpr std::size_t MaxMovedRects = 64;
// Block cells compared at once where a moved block's rows agree.
constexpr int CompareSpan = 16;

QRect ToQRect(const TPixelRect& r)
{
  return QRect(r.Left, r.Top, r.Width, r.Height);
}

} // namespace

TBlockOverlay::TBlockOverlay(TGridBox& box) : Box(box)
{
  Box.Overlays.push_back(this);
}

TBlockOverlay::~TBlockOverlay()
{
  std::erase(Box.Overlays, this);
}

void TBlockOverlay::Show(const TCellRect& cells)
{
  const TCellRect shown = cells.Empty() ? TCellRect{} : cells;
  if (shown == Marked)
    return;
  const TCellRect was = Marked;
  const QRect before = Bounds();
  Marked = shown;
  if (!RepaintMoved(was))
    Repaint(before, Bounds());
}

bool TBlockOverlay::RepaintMoved(const TCellRect& was)
{
  // A cell under both places looks the same unless the block cell over it changed; the outline
  // changes only its own pixels. A block of one colour moved a cell repaints a column or row of
  // cells on either side and the outlines' edges, not twice its whole area.
  const TCellRect& now = Marked;
  if (Picture.isNull() || was.Empty() || now.Empty() || was.Width() != now.Width() || was.Height() != now.Height())
    return false;
  const TCellRect both{std::min(was.Left, now.Left), std::min(was.Top, now.Top), std::max(was.Right, now.Right),
                       std::max(was.Bottom, now.Bottom)};
  if (both.Width() >= 2 * now.Width() || both.Height() >= 2 * now.Height())
    return false;
  // Runs of changed cells row by row; rows with the same runs make one rectangle each.
  std::vector<TCellRect> rects;
  std::vector<TCellRect> open;
  std::vector<TCellRect> runs;
  for (int y = both.Top; y <= both.Bottom; ++y) {
    const bool inOldRow = y >= was.Top && y <= was.Bottom;
    const bool inNewRow = y >= now.Top && y <= now.Bottom;
    runs.clear();
    // Column ranges in increasing order; one touching the last widens it.
    const auto add = [&](int first, int last) {
      if (!runs.empty() && runs.back().Right >= first - 1)
        runs.back().Right = std::max(runs.back().Right, last);
      else
        runs.push_back(TCellRect{first, y, last, y});
    };
    if (!inOldRow || !inNewRow) {
      // A row of one place only.
      add(inOldRow ? was.Left : now.Left, inOldRow ? was.Right : now.Right);
    } else {
      // The columns of one place only, and between them the block cells that differ.
      const int start = std::max(was.Left, now.Left);
      const int end = std::min(was.Right, now.Right) + 1;
      if (start > both.Left)
        add(both.Left, start - 1);
      const QRgb* oldCells = PictureRow(y - was.Top) - was.Left;
      const QRgb* newCells = PictureRow(y - now.Top) - now.Left;
      int x = start;
      while (x < end) {
        while (x + CompareSpan <= end && std::memcmp(oldCells + x, newCells + x, CompareSpan * sizeof(QRgb)) == 0)
          x += CompareSpan;
        while (x < end && oldCells[x] == newCells[x])
          ++x;
        const int first = x;
        while (x < end && oldCells[x] != newCells[x])
          ++x;
        if (x > first)
          add(first, x - 1);
      }
      if (end <= both.Right)
        add(end, both.Right);
    }
    const bool same = runs.size() == open.size() &&
                      std::equal(runs.begin(), runs.end(), open.begin(), [](const TCellRect& a, const TCellRect& b) {
                        return a.Left == b.Left && a.Right == b.Right;
                      });
    if (same) {
      for (TCellRect& r : open)
        r.Bottom = y;
      continue;
    }
    rects.insert(rects.end(), open.begin(), open.end());
    open = runs;
    if (rects.size() + open.size() > MaxMovedRects)
      return false;
  }
  rects.insert(rects.end(), open.begin(), open.end());
  for (const TCellRect& r : rects)
    Box.update(ToQRect(PixelsOfCells(r, Box.Pitch())));
  UpdateEdges(ToQRect(PixelsOfCells(was, Box.Pitch())));
  UpdateEdges(Bounds());
  return true;
}

void TBlockOverlay::SetPicture(QImage picture)
{
  Picture = picture.isNull() ? QImage() : std::move(picture).convertToFormat(QImage::Format_ARGB32);
  Grown = QImage();
  GrownPitch = 0;
  Box.update(Bounds());
}

void TBlockOverlay::Repaint(const QRect& before, const QRect& after)
{
  // Without a picture only the outline's edges change, not the cells inside it.
  if (Picture.isNull()) {
    UpdateEdges(before);
    UpdateEdges(after);
    return;
  }
  Box.update(before);
  Box.update(after);
}

void TBlockOverlay::UpdateEdges(const QRect& r)
{
  if (r.isEmpty())
    return;
  Box.update(QRect(r.left(), r.top(), r.width(), 1));
  Box.update(QRect(r.left(), r.bottom(), r.width(), 1));
  Box.update(QRect(r.left(), r.top(), 1, r.height()));
  Box.update(QRect(r.right(), r.top(), 1, r.height()));
}

const QRgb* TBlockOverlay::PictureRow(int y) const
{
  return reinterpret_cast<const QRgb*>(Picture.constScanLine(y));
}

QRect TBlockOverlay::Bounds() const
{
  return ToQRect(PixelsOfCells(Marked, Box.Pitch()));
}

const QImage& TBlockOverlay::PictureAtPitch() const
{
  const int pitch = Box.Pitch();
  if (pitch == GrownPitch)
    return Grown.isNull() ? Picture : Grown;
  GrownPitch = pitch;
  const QSize size = Picture.size() * pitch;
  Grown = qsizetype(size.width()) * size.height() > MaxGrownPixels
              ? QImage()
              : Picture.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                    .convertToFormat(QImage::Format_ARGB32_Premultiplied);
  return Grown.isNull() ? Picture : Grown;
}

void TBlockOverlay::Paint(QPainter& painter, const QRect& clip) const
{
  const QRect pixels = Bounds();
  if (pixels.isEmpty())
    return;
  if (!Picture.isNull())
    painter.drawImage(pixels, PictureAtPitch());
  // A light line on the edge pixels with dark dashes over it, each edge dashed from its start.
  TRectFiller filler(painter, clip);
  const QRect edges[] = {QRect(pixels.left(), pixels.top(), pixels.width(), 1),
                         QRect(pixels.left(), pixels.bottom(), pixels.width(), 1),
                         QRect(pixels.left(), pixels.top(), 1, pixels.height()),
                         QRect(pixels.right(), pixels.top(), 1, pixels.height())};
  for (const QRect& edge : edges) {
    if (!edge.intersects(clip))
      continue;
    filler.Fill(edge, OutlineLight);
    filler.Dashes(edge, DashLength, OutlineDark);
  }
}
