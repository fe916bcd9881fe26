#include "GridBox.h"

#include "DirectPixels.h"
#include "GridRaster.h"
#include "ViewGeometry.h"

#include <QPainter>

#include <algorithm>
#include <cstring>

namespace {

// The grid image's pixel offset inside a cell that shows at offset o of a cell pitch pixels wide:
// the line and the last pixel (closing line or strip) stay one pixel, the inner six grow.
int SourceOffset(int o, int pitch)
{
  constexpr int InnerLast = CellPitch - 2;
  if (o == 0)
    return 0;
  if (o == pitch - 1)
    return CellPitch - 1;
  return 1 + (o - 1) * InnerLast / (pitch - 2);
}

int SourcePixel(int pixel, int pitch)
{
  return pixel / pitch * CellPitch + SourceOffset(pixel % pitch, pitch);
}

QRgb* OutRow(QImage& out, int y)
{
  return reinterpret_cast<QRgb*>(out.scanLine(y));
}

} // namespace

TGridBox::TGridBox(const TMapDocument& doc, QWidget* parent) : TImageBox(parent), Doc(doc), CellPixels(CellPitch) {}

int TGridBox::Cells() const
{
  return Image.width() / CellPitch;
}

QSize TGridBox::PictureSize() const
{
  return QSize(Cells() * CellPixels, Cells() * CellPixels);
}

void TGridBox::SetPitch(int pitch)
{
  CellPixels = pitch;
  setFixedSize(PictureSize());
  update();
}

void TGridBox::ShowRelief(const TReliefShading* relief)
{
  Relief = relief;
  update();
}

void TGridBox::PaintPicture(QPainter& painter, const QRect& rect)
{
  if (CellPixels == CellPitch && !Relief) {
    TImageBox::PaintPicture(painter, rect);
    return;
  }
  const QRect r = rect & QRect(QPoint(0, 0), PictureSize());
  if (r.isEmpty())
    return;
  // Straight into the window's buffer when the painter draws on an image at whole-pixel offsets:
  // one pass over the pixels instead of a composed copy drawn again.
  QImage part = DirectPart(painter, r);
  if (!part.isNull()) {
    Compose(part, r);
    return;
  }
  if (Scratch.width() < r.width() || Scratch.height() < r.height())
    Scratch = QImage(std::max(Scratch.width(), r.width()), std::max(Scratch.height(), r.height()), QImage::Format_RGB32);
  Compose(Scratch, r);
  painter.drawImage(r.topLeft(), Scratch, QRect(QPoint(0, 0), r.size()));
}

void TGridBox::Compose(QImage& out, const QRect& rect) const
{
  if (CellPixels >= GridLinePitch && !Relief)
    ComposeFromImage(out, rect);
  else
    ComposeFromColors(out, rect);
}

void TGridBox::ComposeFromImage(QImage& out, const QRect& rect) const
{
  Columns.resize(std::size_t(rect.width()));
  for (int x = 0; x < rect.width(); ++x)
    Columns[std::size_t(x)] = SourcePixel(rect.left() + x, CellPixels);
  int lastSource = -1;
  for (int y = 0; y < rect.height(); ++y) {
    const int source = SourcePixel(rect.top() + y, CellPixels);
    QRgb* line = OutRow(out, y);
    // Rows from one source row are alike: the first is made, the others copy it.
    if (source == lastSource) {
      std::memcpy(line, OutRow(out, y - 1), std::size_t(rect.width()) * sizeof(QRgb));
      continue;
    }
    const auto* in = reinterpret_cast<const QRgb*>(Image.constScanLine(source));
    for (int x = 0; x < rect.width(); ++x)
      line[x] = in[Columns[std::size_t(x)]];
    lastSource = source;
  }
}

void TGridBox::ComposeFromColors(QImage& out, const QRect& rect) const
{
  const int side = Cells() * CellPixels;
  const bool lines = CellPixels >= GridLinePitch;
  // Columns holds the cell of each column, or -1 on a grid line.
  Columns.resize(std::size_t(rect.width()));
  for (int x = 0; x < rect.width(); ++x) {
    const int v = rect.left() + x;
    const bool line = lines && (v % CellPixels == 0 || v == side - 1);
    Columns[std::size_t(x)] = line ? -1 : v / CellPixels;
  }
  int lastSource = -1;
  for (int y = 0; y < rect.height(); ++y) {
    const int v = rect.top() + y;
    const bool lineRow = lines && (v % CellPixels == 0 || v == side - 1);
    const int source = lineRow ? -1 : v / CellPixels;
    QRgb* line = OutRow(out, y);
    if (y > 0 && source == lastSource) {
      std::memcpy(line, OutRow(out, y - 1), std::size_t(rect.width()) * sizeof(QRgb));
      continue;
    }
    lastSource = source;
    if (lineRow) {
      std::fill_n(line, rect.width(), GridLinePixel);
      continue;
    }
    const TColor* colors = Relief ? Relief->Row(source) : Doc.ColorRaster.data() + std::size_t(source) * MaxMapSize;
    for (int x = 0; x < rect.width(); ++x) {
      const int cell = Columns[std::size_t(x)];
      line[x] = cell < 0 ? GridLinePixel : PixelOfColor(colors[cell]);
    }
  }
}
