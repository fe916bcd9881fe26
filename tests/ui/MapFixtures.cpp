/*
 * Writes a test map as a PNG with one pixel per cell, holding the cell's colour in RGB and its
 * level in alpha.
 */
#include "MapFixtures.h"

#include <QImage>

#include <gtest/gtest.h>

void WriteMapPng(const QString& path, int width, int height, const std::function<TCellFixture(int, int)>& cell)
{
  QImage image(width, height, QImage::Format_ARGB32);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const TCellFixture c = cell(x, y);
      // The level is inverted into alpha: level 90 becomes alpha 165, and level 0 is fully opaque.
      image.setPixel(x, y, qRgba(RedOf(c.Color), GreenOf(c.Color), BlueOf(c.Color), 255 - c.Level));
    }
  }
  // On failure, ASSERT_TRUE only leaves this function, so callers need ASSERT_NO_FATAL_FAILURE to
  // stop their test.
  ASSERT_TRUE(image.save(path, "PNG"));
}
