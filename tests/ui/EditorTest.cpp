#include "LevelEdit.h"
#include "MapFixtures.h"
#include "WindowsFixture.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QPaintEvent>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <QToolButton>

namespace {

constexpr TColor Green20 = RGBColor(0, 230, 0);

// The editor on a fresh 64 map of land at level 20, shown, with the mouse on its grid.
class EditorTest : public WindowsTest {
protected:
  void SetUp() override
  {
    WindowsTest::SetUp();
    QTest::mouseClick(W->Form1->ToolButtonld, Qt::LeftButton);
    W->Form1->SpinEdit1->setValue(20);
    W->NewMap(0);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(W->FormEdit.get()));
    Mouse = std::make_unique<TMouse>(W->FormEdit->GridView);
  }
  void TearDown() override { Mouse.reset(); }

  const QImage& Grid() const { return W->FormEdit->GridImage(); }
  TColor Pixel(int x, int y) const { return PixelColor(Grid(), x, y); }
  static QPoint CellCentre(int x, int y) { return QPoint(8 * x + 4, 8 * y + 4); }
  void SetTypeAndLevel(QToolButton* button, int level)
  {
    QTest::mouseClick(button, Qt::LeftButton);
    W->Form1->SpinEdit1->setValue(level);
  }
  // Every pixel of the rectangle has the colour.
  void ExpectFilled(QRect r, TColor c) const
  {
    for (int y = r.top(); y <= r.bottom(); ++y)
      for (int x = r.left(); x <= r.right(); ++x)
        ASSERT_EQ(Pixel(x, y), c) << x << "," << y;
  }
  QString Panel(int i) const { return W->FormMap->PanelText(i); }

  std::unique_ptr<TMouse> Mouse;
};

TEST_F(EditorTest, NewGridGeometry)
{
  ASSERT_EQ(Grid().size(), QSize(512, 512));
  EXPECT_EQ(Grid().format(), QImage::Format_RGB32);
  for (int i = 0; i < 512; ++i) {
    const bool line = i % 8 == 0 || i == 511;
    EXPECT_EQ(Pixel(i, 3), line ? ColorBlack : Green20) << i;
    EXPECT_EQ(Pixel(3, i), line ? ColorBlack : Green20) << i;
    EXPECT_EQ(Pixel(i, 504), ColorBlack) << i;
  }
  for (int i = 0; i < 511; ++i) {
    EXPECT_EQ(Pixel(i, 511), ColorBlack) << i;
    EXPECT_EQ(Pixel(511, i), ColorBlack) << i;
  }
  EXPECT_EQ(Pixel(511, 511), Green20);
  ExpectFilled(QRect(8 * 5 + 1, 8 * 6 + 1, 7, 7), Green20);
  ExpectFilled(QRect(8 * 63 + 1, 8 * 63 + 1, 6, 6), Green20);
  EXPECT_EQ(W->FormEdit->widget()->size(), QSize(512, 512));
}

TEST_F(EditorTest, RedrawAfterLoadLeavesBackgroundStrips)
{
  const QString path = W->PathOf(QStringLiteral("red.png"));
  const TColor red = RGBColor(200, 0, 0);
  WriteMapPng(path, 64, 64, [&](int, int) { return TCellFixture{red, 80}; });
  W->Dialogs.OpenAnswers = {path};
  W->Form1->N3->trigger();
  ASSERT_TRUE(W->Dialogs.Errors.isEmpty()) << W->Dialogs.Errors.join('|').toStdString();
  const struct {
    int X, Y;
    bool RightStrip, BottomStrip;
  } cells[] = {{5, 6, true, true}, {63, 6, false, true}, {5, 63, true, false}, {63, 63, false, false}};
  for (const auto& c : cells) {
    const int px = 8 * c.X, py = 8 * c.Y;
    ExpectFilled(QRect(px + 1, py + 1, 6, 6), red);
    EXPECT_EQ(Pixel(px + 7, py + 3), c.RightStrip ? Green20 : ColorBlack) << c.X << "," << c.Y;
    EXPECT_EQ(Pixel(px + 3, py + 7), c.BottomStrip ? Green20 : ColorBlack) << c.X << "," << c.Y;
    EXPECT_EQ(Pixel(px, py + 3), ColorBlack);
  }
  EXPECT_EQ(Pixel(511, 511), Green20);
  // Painting a cell covers its strips; in the last column also the closing line beside it.
  SetTypeAndLevel(W->Form1->ToolButtonWt, 10);
  for (const auto& c : cells) {
    Mouse->Press(Qt::LeftButton, CellCentre(c.X, c.Y));
    Mouse->Release(Qt::LeftButton, CellCentre(c.X, c.Y));
    ExpectFilled(QRect(8 * c.X + 1, 8 * c.Y + 1, 7, 7), RGBColor(0, 0, 235));
  }
  EXPECT_EQ(Pixel(511, 8 * 6 + 3), RGBColor(0, 0, 235));
  EXPECT_EQ(Pixel(511, 8 * 6), ColorBlack);
}

TEST_F(EditorTest, PaintEraseAndPick)
{
  SetTypeAndLevel(W->Form1->ToolButtonMn, 50);
  W->Form1->N331->trigger();
  Mouse->Press(Qt::LeftButton, CellCentre(10, 10));
  Mouse->Release(Qt::LeftButton, CellCentre(10, 10));
  const TColor red50 = RGBColor(215, 0, 0);
  for (int x = 9; x <= 11; ++x) {
    for (int y = 9; y <= 11; ++y) {
      EXPECT_EQ(W->Doc.GetCellColor(x, y), red50);
      EXPECT_EQ(W->Doc.GetHeight(x, y), 50);
      EXPECT_EQ(PixelColor(W->FormMap->ImageMap->Image, x, y), red50);
      ExpectFilled(QRect(8 * x + 1, 8 * y + 1, 7, 7), red50);
    }
  }
  EXPECT_EQ(W->Doc.GetCellColor(12, 10), Green20);
  EXPECT_TRUE(W->Doc.Modified);

  // Ctrl erases: white and level 0.
  W->Form1->N111->trigger();
  Mouse->Press(Qt::LeftButton, CellCentre(10, 10), Qt::ControlModifier);
  Mouse->Release(Qt::LeftButton, CellCentre(10, 10), Qt::ControlModifier);
  EXPECT_EQ(W->Doc.GetCellColor(10, 10), ColorWhite);
  EXPECT_EQ(W->Doc.GetHeight(10, 10), 0);
  ExpectFilled(QRect(81, 81, 7, 7), ColorWhite);

  // Right press picks the cell's type and level; white picks nothing.
  SetTypeAndLevel(W->Form1->ToolButtonWt, 5);
  W->FormMap->SetPanelText(0, QStringLiteral("x"));
  Mouse->Press(Qt::RightButton, CellCentre(9, 9));
  Mouse->Release(Qt::RightButton, CellCentre(9, 9));
  EXPECT_EQ(W->State.SurfaceType, stMn);
  EXPECT_EQ(W->Form1->SpinEdit1->value(), 50);
  EXPECT_TRUE(W->Form1->ToolButtonMn->isChecked());
  EXPECT_EQ(W->State.CurrentColor, red50);
  Mouse->Press(Qt::RightButton, CellCentre(10, 10));
  Mouse->Release(Qt::RightButton, CellCentre(10, 10));
  EXPECT_EQ(W->State.SurfaceType, stMn);
  EXPECT_EQ(W->State.Level, 50);
}

// Collects the rectangles a widget paints.
class TPaintSpy : public QObject {
public:
  explicit TPaintSpy(QWidget* w) { w->installEventFilter(this); }
  QRegion Painted;
  bool eventFilter(QObject*, QEvent* e) override
  {
    if (e->type() == QEvent::Paint)
      Painted += static_cast<QPaintEvent*>(e)->region();
    return false;
  }
};

TEST_F(EditorTest, StampRepaintsOnlyWhatChanged)
{
  QCoreApplication::processEvents();
  TPaintSpy grid(W->FormEdit->GridView);
  TPaintSpy overview(W->FormMap->ImageMap);
  W->Form1->N331->trigger();
  Mouse->Press(Qt::LeftButton, CellCentre(10, 20), Qt::ControlModifier);
  Mouse->Release(Qt::LeftButton, CellCentre(10, 20));
  QCoreApplication::processEvents();
  EXPECT_EQ(grid.Painted.boundingRect(), QRect(8 * 9, 8 * 19, 24, 24));
  EXPECT_EQ(overview.Painted.boundingRect(), QRect(9, 19, 3, 3));
}

TEST_F(EditorTest, DragPaintsEachEventAndCtrlSwitchesToTheEraser)
{
  Mouse->Press(Qt::LeftButton, CellCentre(1, 1));
  SetTypeAndLevel(W->Form1->ToolButtonWt, 0);
  Mouse->Move(CellCentre(2, 1));
  Mouse->Move(CellCentre(5, 1), Qt::ControlModifier);
  Mouse->Move(CellCentre(6, 1));
  Mouse->Release(Qt::LeftButton, CellCentre(6, 1));
  EXPECT_EQ(W->Doc.GetCellColor(1, 1), Green20);
  // The jump from 2 to 5 erases the line between, both ends included, with the Ctrl of its move.
  for (int x = 2; x <= 5; ++x)
    EXPECT_EQ(W->Doc.GetCellColor(x, 1), ColorWhite) << x;
  EXPECT_EQ(W->Doc.GetCellColor(6, 1), RGBColor(0, 0, 240));
  // After the release moves paint nothing.
  Mouse->Move(CellCentre(7, 1));
  EXPECT_EQ(W->Doc.GetCellColor(7, 1), Green20);
}

TEST_F(EditorTest, OtherButtonsEndTheDrag)
{
  SetTypeAndLevel(W->Form1->ToolButtonWt, 0);
  for (Qt::MouseButton other : {Qt::MiddleButton, Qt::RightButton}) {
    Mouse->Press(Qt::LeftButton, CellCentre(1, 2));
    Mouse->Press(other, CellCentre(1, 2));
    Mouse->Move(CellCentre(3, 2));
    Mouse->Release(other, CellCentre(3, 2));
    Mouse->Release(Qt::LeftButton, CellCentre(3, 2));
    EXPECT_EQ(W->Doc.GetCellColor(3, 2), Green20);
  }
  EXPECT_EQ(W->Doc.GetCellColor(1, 2), RGBColor(0, 0, 240));
}

// A box that opens mid-stroke takes the release: the stroke ends as it opens, and hovering after it
// paints nothing.
TEST_F(EditorTest, ABoxOverAStrokeEndsIt)
{
  SetTypeAndLevel(W->Form1->ToolButtonWt, 0);
  Mouse->Press(Qt::LeftButton, CellCentre(1, 2));
  QDialog box(W->FormEdit.get());
  QTimer::singleShot(0, &box, [&] {
    EXPECT_FALSE(W->FormEdit->Drawing());
    Mouse->Release(Qt::LeftButton, CellCentre(1, 2));
    box.accept();
  });
  box.exec();
  Mouse->Move(CellCentre(5, 2));
  EXPECT_EQ(W->Doc.GetCellColor(5, 2), Green20);
  EXPECT_EQ(W->Editor.Steps().UndoSteps(), 1);
}

TEST_F(EditorTest, ActivationDuringTheClickThatCausedItKeepsTheDrag)
{
  SetTypeAndLevel(W->Form1->ToolButtonWt, 0);
  QEvent activate(QEvent::WindowActivate);
  // On X11 the activation arrives after the press that caused it.
  Mouse->Press(Qt::LeftButton, CellCentre(1, 5));
  QCoreApplication::sendEvent(W->FormEdit.get(), &activate);
  Mouse->Move(CellCentre(2, 5));
  Mouse->Release(Qt::LeftButton, CellCentre(2, 5));
  EXPECT_EQ(W->Doc.GetCellColor(2, 5), RGBColor(0, 0, 240));
  EXPECT_FALSE(W->FormEdit->Drawing());
  // A stroke whose release never came ends at the next activation without the button held.
  W->FormEdit->GridMouseDown(Qt::LeftButton, {}, 8 * 3 + 4, 8 * 5 + 4);
  ASSERT_TRUE(W->FormEdit->Drawing());
  QCoreApplication::sendEvent(W->FormEdit.get(), &activate);
  EXPECT_FALSE(W->FormEdit->Drawing());
}

TEST_F(EditorTest, DragLeavingTheGridWritesNothingOutsideAndResumes)
{
  SetTypeAndLevel(W->Form1->ToolButtonWt, 0);
  W->Form1->N551->trigger();
  Mouse->Press(Qt::LeftButton, CellCentre(62, 30));
  W->FormMap->SetPanelText(1, QStringLiteral("p1"));
  W->FormMap->SetPanelText(3, QStringLiteral("p3"));
  const auto raster = W->Doc.ColorRaster;
  // Around the map, so that no line between two events crosses it.
  for (const QPoint out : {QPoint(530, 240), QPoint(600, 700), QPoint(-40, 700), QPoint(-40, -40), QPoint(-30, 100)}) {
    Mouse->Move(out);
    EXPECT_EQ(Panel(1), QStringLiteral("p1"));
    EXPECT_EQ(Panel(3), QStringLiteral("p3"));
  }
  EXPECT_EQ(W->Doc.ColorRaster, raster);
  // A press of the right button meanwhile, beside the map, picks nothing.
  Mouse->Press(Qt::RightButton, QPoint(530, 240));
  Mouse->Release(Qt::RightButton, QPoint(530, 240));
  EXPECT_EQ(W->State.SurfaceType, stWt);
  Mouse->Press(Qt::LeftButton, CellCentre(62, 30));
  Mouse->Move(QPoint(-10, -10));
  Mouse->Move(CellCentre(40, 40));
  Mouse->Release(Qt::LeftButton, CellCentre(40, 40));
  EXPECT_EQ(W->Doc.GetCellColor(42, 42), RGBColor(0, 0, 240));
  EXPECT_EQ(W->Doc.GetCellColor(63, 32), RGBColor(0, 0, 240));
  for (int i = 64; i < 256; ++i)
    EXPECT_EQ(W->Doc.GetHeight(i, 30), 0);
}

TEST_F(EditorTest, ReadoutsOfLevelSlopeAndType)
{
  SetTypeAndLevel(W->Form1->ToolButtonWt, 10);
  Mouse->Press(Qt::LeftButton, CellCentre(4, 4));
  Mouse->Release(Qt::LeftButton, CellCentre(4, 4));
  SetTypeAndLevel(W->Form1->ToolButtonMn, 25);
  Mouse->Press(Qt::LeftButton, CellCentre(6, 4));
  Mouse->Release(Qt::LeftButton, CellCentre(6, 4));
  Mouse->Move(CellCentre(4, 4));
  EXPECT_EQ(Panel(1), QStringLiteral("10"));
  EXPECT_EQ(Panel(0), QStringLiteral("Глубина"));
  Mouse->Move(CellCentre(6, 4));
  EXPECT_EQ(Panel(1), QStringLiteral("25"));
  EXPECT_EQ(Panel(3), QStringLiteral("15"));
  EXPECT_EQ(Panel(0), QStringLiteral("Высота"));
  Mouse->Move(CellCentre(4, 4));
  EXPECT_EQ(Panel(1), QStringLiteral("10"));
  EXPECT_EQ(Panel(3), QStringLiteral("-15"));
  // Within one cell only the level is refreshed.
  W->FormMap->SetPanelText(1, QStringLiteral("x"));
  W->FormMap->SetPanelText(3, QStringLiteral("y"));
  Mouse->Move(CellCentre(4, 4) + QPoint(2, 1));
  EXPECT_EQ(Panel(1), QStringLiteral("10"));
  EXPECT_EQ(Panel(3), QStringLiteral("y"));
  // White and black cells leave the type word.
  Mouse->Press(Qt::LeftButton, CellCentre(8, 4), Qt::ControlModifier);
  Mouse->Release(Qt::LeftButton, CellCentre(8, 4), Qt::ControlModifier);
  Mouse->Move(CellCentre(4, 4));
  Mouse->Move(CellCentre(8, 4));
  EXPECT_EQ(Panel(0), QStringLiteral("Глубина"));
  EXPECT_EQ(Panel(1), QStringLiteral("0"));
  EXPECT_EQ(Panel(2), QStringLiteral("Крутизна"));
  EXPECT_EQ(Panel(4), QString());
}

// The slope after a smaller map is measured from a cell of that map, not from the cell last hovered
// on the larger one, whose level the smaller map's load leaves behind outside its square.
TEST_F(EditorTest, SlopeAfterASmallerMapStartsInsideIt)
{
  const QString small = W->PathOf(QStringLiteral("small.png"));
  WriteMapPng(small, 64, 64, [](int, int) { return TCellFixture{RGBColor(0, 230, 0), 5}; });
  W->NewMap(1);
  SetTypeAndLevel(W->Form1->ToolButtonMn, 100);
  Mouse->Press(Qt::LeftButton, CellCentre(90, 60));
  Mouse->Release(Qt::LeftButton, CellCentre(90, 60));
  W->Dialogs.ConfirmAnswers = {false};
  W->Dialogs.OpenAnswers = {small};
  W->Form1->N3->trigger();
  ASSERT_EQ(W->Doc.MapSize, 64);
  Mouse->Move(CellCentre(1, 1));
  EXPECT_EQ(Panel(3), QStringLiteral("0"));
}

TEST_F(EditorTest, CloseAsksReleasesTheGridAndResetsTheOverview)
{
  Mouse->Press(Qt::LeftButton, CellCentre(3, 3));
  Mouse->Release(Qt::LeftButton, CellCentre(3, 3));
  // Yes with the save cancelled keeps the window and its grid.
  W->Dialogs.ConfirmAnswers = {true};
  W->FormEdit->close();
  EXPECT_TRUE(W->FormEdit->isVisible());
  EXPECT_TRUE(W->FormEdit->HasGrid());
  EXPECT_TRUE(W->Doc.Modified);
  EXPECT_FALSE(W->FormMap->ComboBox1->isEnabled());
  // No closes it.
  W->Dialogs.ConfirmAnswers = {false};
  W->FormEdit->close();
  EXPECT_EQ(W->Dialogs.Questions.size(), 2);
  EXPECT_FALSE(W->FormEdit->isVisible());
  EXPECT_FALSE(W->FormEdit->HasGrid());
  EXPECT_TRUE(W->FormEdit->GridImage().isNull());
  EXPECT_TRUE(W->FormMap->ComboBox1->isEnabled());
  EXPECT_EQ(PixelColor(W->FormMap->ImageMap->Image, 3, 3), Green20);
  // The closed map's heights go with it.
  EXPECT_EQ(W->Doc.GetHeight(3, 3), 0);
  // Closing again without a grid asks nothing and releases nothing.
  EXPECT_TRUE(W->FormEdit->FormClose());
  EXPECT_EQ(W->Dialogs.Questions.size(), 2);
}

TEST_F(EditorTest, NewAndLoadReplaceTheGrid)
{
  EXPECT_FALSE(W->FormMap->ComboBox1->isEnabled());
  W->Form1->N2->trigger();
  EXPECT_EQ(Grid().size(), QSize(512, 512));
  const QString path = W->PathOf(QStringLiteral("big.png"));
  WriteMapPng(path, 256, 256, [](int, int) { return TCellFixture{RGBColor(0, 0, 100), 3}; });
  W->Dialogs.OpenAnswers = {path};
  W->Form1->N3->trigger();
  EXPECT_EQ(Grid().size(), QSize(2048, 2048));
  EXPECT_EQ(W->FormEdit->widget()->size(), QSize(2048, 2048));
  EXPECT_EQ(Pixel(2047 - 4, 2047 - 4), RGBColor(0, 0, 100));
  EXPECT_GT(W->FormEdit->horizontalScrollBar()->maximum(), 0);
  W->Dialogs.ConfirmAnswers = {false};
  W->Form1->N2->trigger();
  EXPECT_EQ(Grid().size(), QSize(2048, 2048));
  EXPECT_EQ(Pixel(4, 4), Green20);
}

// A scroll or a zoom under a still pointer brings another cell under it: the paste preview and the
// pencil's outline go there at once, and a click without a move places the block at the cell
// under the pointer, not where the preview last was.
TEST_F(EditorTest, PreviewAndOutlineFollowTheViewUnderAStillPointer)
{
  W->NewMap(2);
  SetTypeAndLevel(W->Form1->ToolButtonWt, 90);
  const TColor water = ColorForLevel(stWt, 90);
  Mouse->Press(Qt::LeftButton, CellCentre(10, 8));
  Mouse->Release(Qt::LeftButton, CellCentre(10, 8));
  TFormEdit& edit = *W->FormEdit;
  QTest::keyClick(&edit, Qt::Key_M);
  Mouse->Press(Qt::LeftButton, CellCentre(10, 8));
  Mouse->Move(CellCentre(12, 9));
  Mouse->Release(Qt::LeftButton, CellCentre(12, 9));
  QTest::keyClick(&edit, Qt::Key_C, Qt::ControlModifier);
  Mouse->Move(CellCentre(13, 10));
  QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
  ASSERT_TRUE(edit.Floating);
  // The 3 x 2 block is held by its cell (1, 1).
  EXPECT_EQ(edit.FloatingAt, (TCell{12, 9}));
  const QPoint still = edit.GridView->mapTo(edit.viewport(), CellCentre(13, 10));
  const auto cellUnderPointer = [&] {
    const QPoint at = edit.GridView->mapFrom(edit.viewport(), still);
    return TCell{at.x() / edit.Pitch(), at.y() / edit.Pitch()};
  };
  const auto expectNoStalePicture = [&](const char* after) {
    const QRect shown = edit.GridView->visibleRegion().boundingRect();
    EXPECT_EQ(OnScreen(*edit.GridView, shown), PaintedAfresh(*edit.GridView, shown)) << after;
  };
  const auto wheel = [&](int delta, Qt::KeyboardModifiers mods) {
    QWheelEvent e(still, edit.viewport()->mapToGlobal(still), QPoint(), QPoint(0, delta), Qt::NoButton, mods,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(edit.viewport(), &e);
  };
  // Three notches down, a zoom by the keys about the view's centre, one by the wheel.
  for (int notch = 0; notch < 3; ++notch)
    wheel(-120, Qt::NoModifier);
  ASSERT_GT(edit.verticalScrollBar()->value(), 0);
  TCell cell = cellUnderPointer();
  ASSERT_NE(cell, (TCell{13, 10}));
  EXPECT_EQ(edit.FloatingAt, (TCell{cell.X - 1, cell.Y - 1})) << "after the wheel";
  expectNoStalePicture("after the wheel");
  QTest::keyClick(&edit, Qt::Key_Equal, Qt::ControlModifier);
  ASSERT_EQ(edit.Pitch(), 16);
  wheel(-120, Qt::ControlModifier);
  ASSERT_EQ(edit.Pitch(), 8);
  wheel(-120, Qt::NoModifier);
  cell = cellUnderPointer();
  EXPECT_EQ(edit.FloatingAt, (TCell{cell.X - 1, cell.Y - 1})) << "after the zoom";
  expectNoStalePicture("after the zoom");
  // The click without a move.
  const QPoint at = edit.GridView->mapFrom(edit.viewport(), still);
  Mouse->Press(Qt::LeftButton, at);
  Mouse->Release(Qt::LeftButton, at);
  ASSERT_FALSE(edit.Floating);
  EXPECT_EQ(W->Doc.GetCellColor(cell.X - 1, cell.Y - 1), water) << cell.X << "," << cell.Y;
  EXPECT_NE(W->Doc.GetCellColor(12, 9), water);

  // The pencil's outline of a 3-wide square, over the cell under the still pointer.
  QTest::keyClick(&edit, Qt::Key_P);
  W->Form1->PointSizeClick(3);
  Mouse->Move(at);
  wheel(-120, Qt::NoModifier);
  cell = cellUnderPointer();
  const int p = edit.Pitch();
  const QPoint corner((cell.X - 1) * p, (cell.Y - 1) * p);
  const QImage shown = edit.GridView->grab(QRect(corner, QSize(3 * p, 3 * p))).toImage();
  EXPECT_EQ(ColorOfRgb(shown.pixel(0, 0)), ColorBlack);
  EXPECT_EQ(ColorOfRgb(shown.pixel(3 * p - 1, 3 * p - 1)), ColorBlack);
  EXPECT_EQ(ColorOfRgb(shown.pixel(1, 1)), ColorWhite);
  expectNoStalePicture("after the outline's scroll");
}

} // namespace
