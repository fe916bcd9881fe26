/*
 * Checks that TRectFiller writes the same pixels QPainter::fillRect would, across image formats,
 * transforms and clips, including the 16-bit and scaled cases it does not write directly. It also
 * checks that dashes drawn under a clip are the whole line's dashes cut to that clip. Last, it
 * checks that DirectPart returns a sub-image sharing the painter's pixels, or a null image when it
 * cannot.
 */
#include "DirectPixels.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace {

constexpr QSize Side{40, 30};
constexpr QRgb Ground = 0xFF336699;

struct TFill {
  QRect Rect;
  QRgb Color;
};

// One-pixel sides, a wide block, one half outside the clip, one off the image, one empty.
const TFill Fills[] = {
  {QRect(3, 2, 1, 20), 0xFF000000}, {QRect(4, 2, 1, 20), 0xFFFFFFFF}, {QRect(2, 5, 30, 6), 0xFFFF00FF},
  {QRect(-5, -5, 12, 9), 0xFF00FF00}, {QRect(35, 20, 30, 30), 0xFF0000FF}, {QRect(9, 9, 0, 4), 0xFF000000},
};

// The image the fills leave, through the filler or through Qt's own fillRect.
QImage Filled(QImage::Format format, const QTransform& transform, const QRect& clip, bool direct)
{
  QImage image(Side, format);
  image.fill(Ground);
  QPainter painter(&image);
  painter.setTransform(transform);
  painter.setClipRect(clip);
  TRectFiller filler(painter, clip);
  // The reference path cuts each rectangle to the clip itself, so both paths cover the same area.
  // The off-image and empty fills must leave the ground untouched in both.
  for (const TFill& f : Fills) {
    if (direct)
      filler.Fill(f.Rect, f.Color);
    else
      painter.fillRect(f.Rect & clip, QColor::fromRgb(f.Color));
  }
  painter.end();
  // Converting both results to one format lets the comparison go by colour, whatever the painted
  // format.
  return image.convertToFormat(QImage::Format_RGB32);
}

TEST(DirectPixels, FillsAsThePainterWouldOnEveryDevice)
{
  const struct {
    QImage::Format Format;
    QTransform Transform;
    QRect Clip;
  } cases[] = {
    {QImage::Format_RGB32, {}, QRect(0, 0, 40, 30)},
    {QImage::Format_ARGB32_Premultiplied, {}, QRect(1, 3, 25, 15)},
    {QImage::Format_RGB32, QTransform::fromTranslate(7, -4), QRect(-10, -10, 100, 100)},
    // Not written directly: a 16-bit image, and a scaled painter.
    {QImage::Format_RGB16, {}, QRect(0, 0, 40, 30)},
    {QImage::Format_RGB32, QTransform::fromScale(2, 2), QRect(0, 0, 20, 15)},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Filled(c.Format, c.Transform, c.Clip, true), Filled(c.Format, c.Transform, c.Clip, false))
        << c.Format << " " << c.Transform.dx() << " " << c.Transform.m11();
}

TEST(DirectPixels, DashesUnderAClipAreTheWholeLinesDashesClipped)
{
  // Dashes of 3 along a row and a column, from each line's start, whatever part the clip shows.
  const auto dashed = [](const QRect& clip) {
    QImage image(Side, QImage::Format_RGB32);
    image.fill(Ground);
    QPainter painter(&image);
    TRectFiller filler(painter, clip);
    filler.Dashes(QRect(2, 4, 33, 1), 3, 0xFF000000);
    filler.Dashes(QRect(5, 1, 1, 27), 3, 0xFFFFFFFF);
    return image;
  };
  const QImage whole = dashed(QRect(QPoint(0, 0), Side));
  // Along the row from x = 2 the dashes are 2..4 and 8..10, with the gap 5..7 left as ground. The
  // column from y = 1 ends its fifth dash at 25..27, so its last pixel is white.
  EXPECT_EQ(whole.pixel(2, 4), 0xFF000000u);
  EXPECT_EQ(whole.pixel(4, 4), 0xFF000000u);
  EXPECT_EQ(whole.pixel(7, 4), Ground);
  EXPECT_EQ(whole.pixel(8, 4), 0xFF000000u);
  EXPECT_EQ(whole.pixel(5, 27), 0xFFFFFFFFu);
  // Each step moves the clip one pixel right and down, so its edge falls at every phase of the
  // 6-pixel dash period.
  for (int from = 0; from < 8; ++from) {
    const QRect clip(from + 3, from, 9, 7);
    const QImage part = dashed(clip);
    for (int y = 0; y < Side.height(); ++y)
      for (int x = 0; x < Side.width(); ++x)
        ASSERT_EQ(part.pixel(x, y), clip.contains(x, y) ? whole.pixel(x, y) : Ground) << from << ": " << x << "," << y;
  }
}

TEST(DirectPixels, PartSharesThePaintersImageOrIsNull)
{
  QImage image(Side, QImage::Format_RGB32);
  image.fill(Ground);
  {
    QPainter painter(&image);
    painter.translate(5, 6);
    // With the translation (5, 6), the part covers image pixels (6, 8) to (8, 11); the checks
    // after the painter ends test both corners and the pixel just to the right.
    QImage part = DirectPart(painter, QRect(1, 2, 3, 4));
    ASSERT_FALSE(part.isNull());
    EXPECT_EQ(part.size(), QSize(3, 4));
    part.fill(0xFF000000);
    // Translated, this rectangle starts at x = 35 and runs past the 40-pixel width.
    EXPECT_TRUE(DirectPart(painter, QRect(30, 0, 10, 5)).isNull());
    painter.scale(2, 2);
    EXPECT_TRUE(DirectPart(painter, QRect(0, 0, 2, 2)).isNull());
  }
  EXPECT_EQ(image.pixel(6, 8), 0xFF000000);
  EXPECT_EQ(image.pixel(8, 11), 0xFF000000);
  EXPECT_EQ(image.pixel(9, 8), Ground);
  QImage deep(Side, QImage::Format_RGB16);
  QPainter painter(&deep);
  EXPECT_TRUE(DirectPart(painter, QRect(0, 0, 2, 2)).isNull());
}

} // namespace
