#include "LevelEdit.h"
#include "WindowsFixture.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include <functional>

namespace {

TColor FaceColor(const TWindows& w)
{
  return ColorOfRgb(w.FormMap->palette().color(QPalette::Button).rgb());
}

// The overview shows a square of `square` cells in `color` and the button face around it.
void ExpectOverview(const TWindows& w, int square, TColor color)
{
  const QImage& image = w.FormMap->ImageMap->Image;
  ASSERT_EQ(image.size(), QSize(256, 256));
  ASSERT_EQ(image.format(), QImage::Format_RGB32);
  for (int y = 0; y < 256; y += 3) {
    for (int x = 0; x < 256; x += 5)
      ASSERT_EQ(PixelColor(image, x, y), x < square && y < square ? color : FaceColor(w)) << x << "," << y;
  }
  if (square > 0) {
    EXPECT_EQ(PixelColor(image, square - 1, square - 1), color);
  }
}

TEST_F(WindowsTest, ChoosingASizeResetsTheOverview)
{
  QTest::mouseClick(W->Form1->ToolButtonWt, Qt::LeftButton);
  W->Form1->SpinEdit1->setValue(40);
  const TColor blue = RGBColor(0, 0, 220);
  ExpectOverview(*W, 64, RGBColor(0, 0, 0));  // reset at creation in the colour of that moment
  QComboBox* combo = W->FormMap->ComboBox1;
  QTest::keyClick(combo, Qt::Key_Down);
  EXPECT_EQ(W->Doc.MapSize, 128);
  ExpectOverview(*W, 128, blue);
  QTest::keyClick(combo, Qt::Key_Down);
  EXPECT_EQ(W->Doc.MapSize, 256);
  ExpectOverview(*W, 256, blue);

  // Typed text that is no entry keeps the size and refills the square; an entry's text selects it.
  W->Form1->SpinEdit1->setValue(0);
  combo->lineEdit()->selectAll();
  QTest::keyClick(combo->lineEdit(), Qt::Key_Backspace);
  EXPECT_EQ(W->FormMap->ComboItemIndex(), -1);
  EXPECT_EQ(W->Doc.MapSize, 256);
  ExpectOverview(*W, 256, RGBColor(0, 0, 240));
  QTest::keyClicks(combo->lineEdit(), "64x6");
  EXPECT_EQ(W->Doc.MapSize, 256);
  QTest::keyClicks(combo->lineEdit(), "4");
  EXPECT_EQ(W->FormMap->ComboItemIndex(), 0);
  EXPECT_EQ(W->Doc.MapSize, 64);
  ExpectOverview(*W, 64, RGBColor(0, 0, 240));
  // Programmatic selection fires nothing.
  combo->setCurrentIndex(2);
  EXPECT_EQ(W->Doc.MapSize, 64);

  // Once a grid shows a map, a choice that still reaches the list (the wizard's size page) is
  // refused: the map keeps its size and its cells, and the list shows its size again.
  W->NewMap(0);
  W->FormEdit->PaintAt({}, 2, 2);
  const TColor painted = W->Doc.GetCellColor(0, 0);
  W->FormMap->SelectSizeEntry(2);
  W->FormMap->ComboBox1Change();
  EXPECT_EQ(W->Doc.MapSize, 64);
  EXPECT_EQ(W->FormMap->ComboItemIndex(), 0);
  EXPECT_EQ(W->Doc.GetCellColor(0, 0), painted);
  EXPECT_EQ(PixelColor(W->FormMap->ImageMap->Image, 0, 0), painted);
}

TEST_F(WindowsTest, LeavingTheSizeFieldChoosesNothing)
{
  const struct {
    const char* Name;
    std::function<void(TWindows&)> Leave;
  } leaves[] = {
    {"Enter", [](TWindows& w) { QTest::keyClick(w.FormMap->ComboBox1->lineEdit(), Qt::Key_Return); }},
    {"OtherWindow",
     [](TWindows& w) {
       w.Form1->show();
       w.Form1->activateWindow();
       ASSERT_TRUE(QTest::qWaitForWindowActive(w.Form1.get()));
     }},
  };
  for (const auto& leave : leaves) {
    SCOPED_TRACE(leave.Name);
    TWindows w;
    QComboBox* combo = w.FormMap->ComboBox1;
    w.FormMap->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.FormMap.get()));
    QTest::mouseClick(combo->lineEdit(), Qt::LeftButton);
    ASSERT_TRUE(combo->lineEdit()->hasFocus());
    combo->lineEdit()->selectAll();
    QTest::keyClicks(combo->lineEdit(), "128x128");
    ASSERT_EQ(w.Doc.MapSize, 128);
    ExpectOverview(w, 128, ColorBlack);

    // A second reset would show up in this colour.
    w.State.CurrentColor = RGBColor(0, 0, 200);
    leave.Leave(w);
    EXPECT_EQ(w.Doc.MapSize, 128);
    ExpectOverview(w, 128, ColorBlack);
  }
}

TEST_F(WindowsTest, OverviewCannotBeClosed)
{
  EXPECT_TRUE(W->FormMap->isVisible());
  EXPECT_FALSE(W->FormMap->windowFlags().testFlag(Qt::WindowCloseButtonHint));
  EXPECT_FALSE(W->FormMap->close());
  EXPECT_TRUE(W->FormMap->isVisible());
}

TEST(Overview, StoredIndexOutsideTheListSelectsNothing)
{
  for (const char* settings : {"[Optins]\r\nmapSzIndex=5\r\n", "[Optins]\r\nmapSzIndex=-1\r\nBColor=1\r\n"}) {
    TWindows w{QByteArray(settings)};
    EXPECT_EQ(w.FormMap->ComboItemIndex(), -1);
    EXPECT_EQ(w.FormMap->ComboBox1->currentText(), QString());
    EXPECT_EQ(w.Doc.MapSize, 0);
    ExpectOverview(w, 0, ColorBlack);
    // New then makes a grid of no cells, and closing it works as usual.
    w.Form1->N2->trigger();
    EXPECT_TRUE(w.FormEdit->HasGrid());
    EXPECT_TRUE(w.FormEdit->GridImage().isNull());
    w.FormEdit->close();
    EXPECT_FALSE(w.FormEdit->HasGrid());
    QTest::keyClick(w.FormMap->ComboBox1, Qt::Key_Down);
    EXPECT_GT(w.Doc.MapSize, 0);
    EXPECT_TRUE(w.Dialogs.Errors.isEmpty());
  }
}

TEST_F(WindowsTest, ReleaseOnTheOverviewScrollsTheEditor)
{
  W->FormMap->ComboBox1->setCurrentIndex(2);
  W->Form1->N2->trigger();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(W->FormEdit.get()));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(W->FormMap.get()));
  QScrollBar* h = W->FormEdit->horizontalScrollBar();
  QScrollBar* v = W->FormEdit->verticalScrollBar();
  ASSERT_GT(h->maximum(), 0);
  TMouse mouse(W->FormMap->ImageMap);
  const struct {
    Qt::MouseButton Button;
    QPoint Press, Release;
    int H, V;
  } clicks[] = {
    {Qt::LeftButton, {10, 20}, {10, 20}, 80, 160},
    {Qt::RightButton, {0, 1}, {0, 1}, 0, 8},
    {Qt::MiddleButton, {255, 255}, {255, 255}, h->maximum(), v->maximum()},
    {Qt::LeftButton, {100, 100}, {300, 400}, h->maximum(), v->maximum()},  // held outside the image
    {Qt::LeftButton, {100, 100}, {-30, -5}, 0, 0},
  };
  for (const auto& c : clicks) {
    mouse.Press(c.Button, c.Press);
    mouse.Release(c.Button, c.Release);
    EXPECT_EQ(h->value(), c.H) << c.Release.x();
    EXPECT_EQ(v->value(), c.V) << c.Release.y();
  }
  EXPECT_FALSE(W->Doc.Modified);
}

} // namespace
