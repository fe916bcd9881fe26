/*
 * Checks the program's drawn pictures: the legend's size and colours at chosen pixels, each tool
 * button picture and its hot form in both languages, and that the program picture and icon exist.
 * The only shared state is the program language, which the button test switches and sets back to
 * Russian after each pair of pictures.
 */
#include "Pictures.h"
#include "ProgramLanguage.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

// Fully transparent black, so a pixel only matches it when its alpha is zero too.
constexpr QRgb Clear = 0;

TEST(Pictures, LegendRowsAndColours)
{
  const QImage legend = LegendImage();
  ASSERT_EQ(legend.size(), QSize(121, 177));
  const struct {
    int X, Y;
    QRgb Colour;
  } points[] = {
    {90, 2, qRgb(255, 0, 0)},     {91, 2, qRgb(255, 0, 0)},     {89, 2, Clear},
    {70, 73, qRgb(255, 0, 0)},    {118, 73, qRgb(255, 0, 0)},   {94, 73, qRgb(255, 0, 0)},
    {90, 10, qRgb(192, 0, 64)},   {90, 30, qRgb(224, 0, 64)},   {94, 50, qRgb(224, 96, 64)},
    {94, 61, qRgb(224, 64, 0)},   {94, 70, qRgb(224, 128, 128)}, {70, 74, qRgb(0, 128, 0)},
    {69, 74, Clear},              {66, 78, qRgb(0, 192, 128)},  {54, 82, qRgb(0, 255, 0)},
    {71, 82, qRgb(0, 255, 0)},    {5, 83, qRgb(0, 0, 255)},     {53, 83, qRgb(0, 0, 255)},
    {29, 90, qRgb(96, 192, 192)}, {29, 110, qRgb(64, 96, 192)}, {30, 130, qRgb(0, 0, 255)},
    {31, 165, qRgb(0, 0, 128)},   {31, 173, qRgb(0, 0, 255)},   {31, 174, Clear},
    {0, 0, Clear},                {120, 176, Clear},
  };
  // Every listed colour except Clear is compared as fully opaque; Clear must match exactly.
  for (const auto& p : points)
    EXPECT_EQ(legend.pixel(p.X, p.Y), p.Colour == Clear ? Clear : p.Colour | 0xFF000000) << p.X << "," << p.Y;
}

TEST(Pictures, ToolButtonPlatesAndWords)
{
  const struct {
    QRgb Normal, Hot;
  } plates[ToolImageCount] = {
    {qRgb(0, 0, 0), qRgb(0, 0, 0)},
    {qRgb(0, 0, 255), qRgb(0, 0, 255)},
    {qRgb(0, 255, 0), qRgb(0, 128, 0)},
    {qRgb(255, 0, 0), qRgb(255, 0, 0)},
  };
  const QRgb cyan = qRgb(0, 255, 255);
  // Drawn before any language switch, these are what each English picture must differ from.
  QImage russian[ToolImageCount];
  for (int i = 0; i < ToolImageCount; ++i)
    russian[i] = ToolButtonImage(i, false).toImage().convertToFormat(QImage::Format_ARGB32);
  // The first ToolImageCount pictures are Russian and the rest English; picture ToolImageCount + 1
  // is image 1 in English.
  for (int picture = 0; picture < 2 * ToolImageCount; ++picture) {
    const int i = picture % ToolImageCount;
    const bool english = picture >= ToolImageCount;
    UseProgramLanguage(english ? TProgramLanguage::English : TProgramLanguage::Russian);
    const QImage normal = ToolButtonImage(i, false).toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage hot = ToolButtonImage(i, true).toImage().convertToFormat(QImage::Format_ARGB32);
    // Set back before any assertion can stop the test, so a failure leaves later tests in Russian.
    UseProgramLanguage(TProgramLanguage::Russian);
    // The English word is another picture on the same plate.
    if (english) {
      EXPECT_NE(normal, russian[i]) << i;
    }
    ASSERT_EQ(normal.size(), QSize(40, 40));
    ASSERT_EQ(hot.size(), QSize(40, 40));
    int letters = 0;
    for (int y = 0; y < 40; ++y) {
      for (int x = 0; x < 40; ++x) {
        // The plate covers x 1 to 38 and y 10 to 28 of the 40 x 40 picture.
        const bool onPlate = x >= 1 && x <= 38 && y >= 10 && y <= 28;
        const QRgb n = normal.pixel(x, y);
        const QRgb h = hot.pixel(x, y);
        if (!onPlate) {
          ASSERT_EQ(qAlpha(n), 0) << i << ":" << x << "," << y;
          ASSERT_EQ(h, cyan) << i << ":" << x << "," << y;
        } else if (qAlpha(n) == 0) {
          ++letters;  // a letter: cut out, cyan when hot
          ASSERT_EQ(h, cyan);
        } else {
          ASSERT_EQ(n, plates[i].Normal);
          ASSERT_EQ(h, plates[i].Hot);
        }
      }
    }
    // More than 40 cut-out pixels shows that a word is drawn and the plate is not plain.
    EXPECT_GT(letters, 40) << i << (english ? " English" : "");
  }
}

TEST(Pictures, ProgramPictureAndIconExist)
{
  EXPECT_FALSE(ProgramPicture().isNull());
  EXPECT_FALSE(ProgramIcon().isNull());
}

} // namespace
