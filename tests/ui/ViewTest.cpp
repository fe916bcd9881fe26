#include "KeysBox.h"
#include "LevelEdit.h"
#include "ViewGeometry.h"
#include "WindowsFixture.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QMenu>
#include <QScrollBar>
#include <QStyle>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

namespace {

constexpr TColor Dark = ColorBlack;
constexpr TColor Light = ColorWhite;

// The editor on a fresh 256 map of land at level 20, shown, with mice on its grid and its view.
class ViewTest : public WindowsTest {
protected:
  void SetUp() override
  {
    WindowsTest::SetUp();
    QTest::mouseClick(W->Form1->ToolButtonld, Qt::LeftButton);
    W->Form1->SpinEdit1->setValue(20);
    W->NewMap(2);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(W->FormEdit.get()));
    Grid = std::make_unique<TMouse>(W->FormEdit->GridView);
    View = std::make_unique<TMouse>(W->FormEdit->viewport());
  }
  void TearDown() override
  {
    Grid.reset();
    View.reset();
  }
  TFormEdit& Edit() const { return *W->FormEdit; }
  QPoint Scroll() const { return {Edit().horizontalScrollBar()->value(), Edit().verticalScrollBar()->value()}; }
  // Ctrl + wheel over the view at a point of the view.
  void Wheel(QPoint at, int delta)
  {
    QWheelEvent e(at, Edit().viewport()->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                  Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(Edit().viewport(), &e);
  }
  // What the grid shows on screen, overlays included.
  QImage Shown(const QRect& r) const { return Edit().GridView->grab(r).toImage(); }
  TColor ShownAt(int x, int y) const { return ColorOfRgb(Shown(QRect(x, y, 1, 1)).pixel(0, 0)); }

  std::unique_ptr<TMouse> Grid;
  std::unique_ptr<TMouse> View;
};

TEST_F(ViewTest, PaintingAtEveryZoomGivesTheMapOfTheDefault)
{
  // A drag with a 3-pencil, an erased cell and a fill, by cell centres at the pitch, all in view at 32.
  const auto paint = [this](int pitch) {
    W->NewMap(2);
    Edit().ZoomAt(pitch, {0, 0});
    W->Form1->PointSizeClick(3);
    const auto at = [pitch](int x, int y) { return QPoint(pitch * x + pitch / 2, pitch * y + pitch / 2); };
    Grid->Press(Qt::LeftButton, at(3, 4));
    Grid->Move(at(12, 9));
    Grid->Release(Qt::LeftButton, at(12, 9));
    Grid->Press(Qt::LeftButton, at(6, 14), Qt::ControlModifier);
    Grid->Release(Qt::LeftButton, at(6, 14), Qt::ControlModifier);
    W->Form1->SpinEdit1->setValue(90);
    Grid->Press(Qt::LeftButton, at(9, 7), Qt::ShiftModifier);
    Grid->Release(Qt::LeftButton, at(9, 7), Qt::ShiftModifier);
    W->Form1->SpinEdit1->setValue(20);
    return std::make_pair(W->Doc.ColorRaster, W->Doc.Heights);
  };
  const auto reference = paint(CellPitch);
  EXPECT_NE(reference.first[std::size_t(14) * MaxMapSize + 6], reference.first[0]);
  for (int pitch : ZoomPitches)
    EXPECT_TRUE(paint(pitch) == reference) << pitch;
}

TEST_F(ViewTest, ZoomAndPanKeepTheCellUnderThePointer)
{
  Edit().horizontalScrollBar()->setValue(600);
  Edit().verticalScrollBar()->setValue(400);
  const QPoint at(300, 200);
  const auto cellAt = [&] { return (Scroll() + at) / Edit().Pitch(); };
  const QPoint cell = cellAt();
  // In to 32 (and once more, which stays), out to 4, where the map is still wider than the view.
  for (int delta : {120, 120, 120, -120, -120, -120}) {
    Wheel(at, delta);
    EXPECT_EQ(cellAt(), cell) << Edit().Pitch();
  }
  EXPECT_EQ(Edit().Pitch(), 4);
  // The keys zoom about the view's centre.
  QTest::keyClick(&Edit(), Qt::Key_0, Qt::ControlModifier);
  EXPECT_EQ(Edit().Pitch(), CellPitch);
  QTest::keyClick(&Edit(), Qt::Key_Equal, Qt::ControlModifier);
  QTest::keyClick(&Edit(), Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier);
  EXPECT_EQ(Edit().Pitch(), 32);
  QTest::keyClick(&Edit(), Qt::Key_Minus, Qt::ControlModifier);
  EXPECT_EQ(Edit().Pitch(), 16);
  EXPECT_EQ(Edit().GridView->size(), QSize(256 * 16, 256 * 16));

  // A middle drag and a Space drag move the view with the pointer, and paint nothing.
  const auto raster = W->Doc.ColorRaster;
  const QPoint before = Scroll();
  View->Press(Qt::MiddleButton, {400, 300});
  View->Move({350, 260});
  View->Release(Qt::MiddleButton, {350, 260});
  EXPECT_EQ(Scroll(), before + QPoint(50, 40));
  QTest::keyPress(&Edit(), Qt::Key_Space);
  EXPECT_EQ(Edit().GridView->cursor().shape(), Qt::OpenHandCursor);
  View->Press(Qt::LeftButton, {100, 100});
  EXPECT_EQ(Edit().GridView->cursor().shape(), Qt::ClosedHandCursor);
  View->Move({130, 150});
  View->Release(Qt::LeftButton, {130, 150});
  QTest::keyRelease(&Edit(), Qt::Key_Space);
  EXPECT_EQ(Scroll(), before + QPoint(50 - 30, 40 - 50));
  EXPECT_EQ(W->Doc.ColorRaster, raster);
  EXPECT_FALSE(Edit().Drawing());
}

TEST_F(ViewTest, ZoomedPicturesKeepOnePixelLinesOrDropThem)
{
  // A cell loaded beside its strips and a stamped one, as the default picture shows them.
  W->FormEdit->PaintAt({}, 8 * 2 + 3, 8 * 2 + 3);
  const QImage& eight = Edit().GridImage();
  for (int pitch : {16, 32}) {
    Edit().ZoomAt(pitch, {0, 0});
    const QImage shown = Shown(QRect(0, 0, 3 * pitch, 3 * pitch));
    for (int y = 0; y < 3 * pitch; ++y)
      for (int x = 0; x < 3 * pitch; ++x) {
        // Lines on the cell edges only, one pixel wide; the rest the colour of the cell's inside.
        const bool line = x % pitch == 0 || y % pitch == 0;
        const TColor expected = line ? ColorBlack : PixelColor(eight, x / pitch * 8 + 3, y / pitch * 8 + 3);
        ASSERT_EQ(ColorOfRgb(shown.pixel(x, y)), expected) << pitch << " " << x << "," << y;
      }
  }
  for (int pitch : {2, 4}) {
    Edit().ZoomAt(pitch, {0, 0});
    const QImage shown = Shown(QRect(0, 0, 3 * pitch, 3 * pitch));
    for (int y = 0; y < 3 * pitch; ++y)
      for (int x = 0; x < 3 * pitch; ++x)
        ASSERT_EQ(ColorOfRgb(shown.pixel(x, y)), W->Doc.GetCellColor(x / pitch, y / pitch)) << pitch;
  }
}

TEST_F(ViewTest, OutlineFramesThePencilsSquareClippedToTheMap)
{
  struct TCase {
    int Pitch;
    int Size;
    QPoint Cell;
    QRect Cells;  // what the frame surrounds
    Qt::KeyboardModifiers Mods;
  };
  const TCase cases[] = {
    {8, 1, {5, 6}, QRect(5, 6, 1, 1), {}},
    {8, 3, {5, 6}, QRect(4, 5, 3, 3), Qt::ControlModifier},
    {16, 21, {2, 3}, QRect(0, 0, 13, 14), {}},
    {4, 9, {255, 254}, QRect(251, 250, 5, 6), {}},
    {32, 21, {7, 7}, QRect(7, 7, 1, 1), Qt::ShiftModifier},
  };
  // A cell two pixels wide is too small for both lines: they go around it, light on its pixels.
  Edit().ZoomAt(2, {0, 0});
  W->Form1->PointSizeClick(1);
  Grid->Move({2 * 20, 2 * 20});
  EXPECT_EQ(ShownAt(2 * 20, 2 * 20), Light);
  EXPECT_EQ(ShownAt(2 * 20 - 1, 2 * 20), Dark);
  EXPECT_EQ(ShownAt(2 * 20 + 2, 2 * 20 + 1), Dark);
  for (const TCase& c : cases) {
    Edit().ZoomAt(c.Pitch, {0, 0});
    W->Form1->PointSizeClick(c.Size);
    const QRect px(c.Cells.topLeft() * c.Pitch, c.Cells.size() * c.Pitch);
    Edit().ensureVisible(px.center().x(), px.center().y(), px.width(), px.height());
    // Taken before the moves: an outline drawn into the picture would be in a copy taken after.
    const QImage gridBefore = Edit().GridImage().copy();
    Grid->Move({0, 0});
    Grid->Move(c.Cell * c.Pitch + QPoint(1, 1), c.Mods);
    // Dark on the square's edge pixels, light just inside, nothing outside it.
    EXPECT_EQ(ShownAt(px.left(), px.top()), Dark) << c.Pitch << " " << c.Size;
    EXPECT_EQ(ShownAt(px.right(), px.bottom()), Dark) << c.Pitch << " " << c.Size;
    EXPECT_EQ(ShownAt(px.left() + 1, px.top() + 1), Light) << c.Pitch << " " << c.Size;
    // The eraser's light line is dashed; the pencil's and the fill's whole.
    EXPECT_EQ(ShownAt(px.left() + 4, px.top() + 1) == Light, c.Mods != Qt::ControlModifier) << c.Pitch << " " << c.Size;
    if (px.right() + 2 < Edit().GridView->width()) {
      EXPECT_NE(ShownAt(px.right() + 1, px.center().y()), Light) << c.Pitch << " " << c.Size;
    }
    EXPECT_EQ(Edit().GridImage(), gridBefore);
  }
  // Leaving the grid takes the outline away.
  Edit().ZoomAt(CellPitch, {0, 0});
  Edit().horizontalScrollBar()->setValue(0);
  Edit().verticalScrollBar()->setValue(0);
  W->Form1->PointSizeClick(3);
  Grid->Move({8 * 5 + 4, 8 * 5 + 4});
  EXPECT_EQ(ShownAt(8 * 4, 8 * 4 + 3), Dark);
  EXPECT_EQ(ShownAt(8 * 4 + 1, 8 * 4 + 3), Light);
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(Edit().GridView, &leave);
  EXPECT_EQ(Shown(QRect(0, 0, 8 * 8, 8 * 8)), Edit().GridImage().copy(0, 0, 8 * 8, 8 * 8));
}

TEST_F(ViewTest, AMovingOutlineLeavesNoTrailOnScreen)
{
  // Each move repaints only what the outline leaves and enters: a part left out is a trail.
  const struct {
    int Pitch;
    int Size;
    Qt::KeyboardModifiers Mods;
  } cases[] = {{8, 21, {}}, {8, 1, {}}, {8, 3, Qt::ControlModifier}, {16, 5, Qt::ShiftModifier}, {2, 21, {}}};
  const QPoint steps[] = {{1, 0}, {1, 0}, {0, 1}, {-1, 0}, {0, -1}, {1, 1}, {-1, 1}, {9, 0}, {0, 30}, {-2, -2}};
  for (const auto& c : cases) {
    Edit().ZoomAt(c.Pitch, {0, 0});
    Edit().horizontalScrollBar()->setValue(0);
    Edit().verticalScrollBar()->setValue(0);
    W->Form1->PointSizeClick(c.Size);
    SCOPED_TRACE("pencil of " + std::to_string(c.Size));
    const QPoint cell(20, 20);
    Grid->Move(cell * c.Pitch + QPoint(1, 1), c.Mods);
    const QRect area(0, 0, 60 * c.Pitch, 60 * c.Pitch);
    const QRect shown = area & Edit().viewport()->rect().translated(-Edit().GridView->pos());
    ASSERT_NO_FATAL_FAILURE(WalkWithoutTrail(*Grid, *Edit().GridView, shown, cell, c.Pitch, {1, 1}, steps, c.Mods));
  }
}

TEST_F(ViewTest, ReliefChangesWhatIsShownOnly)
{
  // A ridge running north-south: its west side faces the light.
  W->Form1->PointSizeClick(1);
  W->Form1->SpinEdit1->setValue(60);
  for (int y = 10; y < 20; ++y)
    W->FormEdit->PaintAt({}, 8 * 30 + 3, 8 * y + 3);
  const QImage grid = Edit().GridImage().copy();
  const QImage overview = W->FormMap->ImageMap->Image.copy();
  QTest::keyClick(&Edit(), Qt::Key_H);
  EXPECT_EQ(Edit().GridImage(), grid);
  EXPECT_EQ(W->FormMap->ImageMap->Image, overview);
  const TColor plain = W->Doc.GetCellColor(29, 15);
  const QImage shownMap = W->FormMap->ImageMap->grab(QRect(29, 15, 1, 1)).toImage();
  EXPECT_GT(GreenOf(ColorOfRgb(shownMap.pixel(0, 0))), GreenOf(plain));
  EXPECT_GT(GreenOf(ShownAt(8 * 29 + 3, 8 * 15 + 3)), GreenOf(plain));
  EXPECT_EQ(ShownAt(8 * 29, 8 * 15 + 3), ColorBlack);
  // It follows a stroke: a cell raised beside flat land lights its west neighbour.
  W->FormEdit->PaintAt({}, 8 * 101 + 3, 8 * 100 + 3);
  EXPECT_GT(GreenOf(ShownAt(8 * 100 + 3, 8 * 100 + 3)), GreenOf(W->Doc.GetCellColor(100, 100)));
  // A new map is flat: the ridge's heights are gone from its shading too.
  W->NewMap(2);
  EXPECT_EQ(ShownAt(8 * 29 + 3, 8 * 15 + 3), W->Doc.GetCellColor(29, 15));
  QTest::keyClick(&Edit(), Qt::Key_H);
  W->FormEdit->PaintAt({}, 8 * 29 + 3, 8 * 15 + 3);
  EXPECT_EQ(ShownAt(8 * 29 + 3, 8 * 15 + 3), W->Doc.GetCellColor(29, 15));
}

TEST_F(ViewTest, OverviewFramesTheEditorsViewWhileThePointerIsOverIt)
{
  TImageBox& map = *W->FormMap->ImageMap;
  const QImage raster = map.Image.copy();
  const auto shown = [&] { return map.grab(QRect(0, 0, 256, 256)).toImage(); };
  EXPECT_EQ(shown(), raster);
  QEvent enter(QEvent::Enter);
  QApplication::sendEvent(&map, &enter);
  const QRect cells = Edit().VisibleCells();
  ASSERT_FALSE(cells.isEmpty());
  EXPECT_EQ(cells.topLeft(), QPoint(0, 0));
  EXPECT_EQ(ColorOfRgb(shown().pixel(cells.right(), cells.bottom())), Dark);
  EXPECT_EQ(ColorOfRgb(shown().pixel(cells.right() - 1, cells.bottom() - 1)), Light);
  // A drag with the left button scrolls the editor as it goes; the frame follows.
  TMouse mouse(&map);
  mouse.Press(Qt::LeftButton, {10, 10});
  mouse.Move({40, 30});
  EXPECT_EQ(Scroll(), QPoint(40 * 8, 30 * 8));
  EXPECT_EQ(Edit().VisibleCells().topLeft(), QPoint(40, 30));
  EXPECT_EQ(ColorOfRgb(shown().pixel(40, 30)), Dark);
  mouse.Release(Qt::LeftButton, {50, 20});
  EXPECT_EQ(Scroll(), QPoint(50 * 8, 20 * 8));
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(&map, &leave);
  EXPECT_EQ(shown(), raster);
}

} // namespace

namespace {

TEST_F(WindowsTest, KeysWindowShowsTheKeysTable)
{
  const QList<QAction*> help = W->Form1->N9->actions();
  ASSERT_FALSE(help.isEmpty());
  EXPECT_EQ(help.back(), W->Form1->N14);
  EXPECT_EQ(W->Form1->N14->text(), QStringLiteral("Клавиши"));
  W->Form1->N14->trigger();
  ASSERT_TRUE(W->Form1->KeysBox && W->Form1->KeysBox->isVisible());
  const QTableWidget& shown = *W->Form1->KeysBox->Table;
  const QList<QStringList> rows = KeysTableRows();
  ASSERT_EQ(shown.rowCount(), rows.size());
  for (int r = 0; r < shown.rowCount(); ++r)
    for (int c = 0; c < shown.columnCount(); ++c)
      EXPECT_EQ(shown.item(r, c)->text(), rows[r][c]) << r << ", " << c;
  EXPECT_EQ(shown.item(0, 0)->text(), QStringLiteral("сетка редактора"));
  const auto last = shown.rowCount() - 1;
  EXPECT_EQ(shown.item(last, 1)->text(), QStringLiteral("Справки, Клавиши"));
  // Backticks are markup, not text.
  bool sawH = false;
  for (const QStringList& row : rows) {
    sawH = sawH || row[1] == QStringLiteral("H");
    for (const QString& cell : row)
      EXPECT_FALSE(cell.contains(QLatin1Char('`'))) << cell.toStdString();
  }
  EXPECT_TRUE(sawH);
  W->Form1->KeysBox->close();
}

// Every row of the keys window is as tall as its text needs at the columns' widths of the moment,
// at every width of the window: not as the columns were before the window was laid out.
TEST_F(WindowsTest, KeysWindowRowsFitTheirTextAtEveryWidth)
{
  W->Form1->N14->trigger();
  ASSERT_TRUE(W->Form1->KeysBox && W->Form1->KeysBox->isVisible());
  ASSERT_TRUE(QTest::qWaitForWindowExposed(W->Form1->KeysBox));
  QTableWidget& table = *W->Form1->KeysBox->Table;
  const QFontMetrics metrics(table.font());
  for (const int width : {760, 480, 1400, 760}) {
    SCOPED_TRACE(width);
    W->Form1->KeysBox->resize(width, 520);
    QApplication::processEvents();
    int tall = 0;
    for (int r = 0; r < table.rowCount(); ++r) {
      // What the row's cells ask for at the columns' widths now, or its header if more.
      const int hint = static_cast<const QAbstractItemView&>(table).sizeHintForRow(r);
      ASSERT_EQ(table.rowHeight(r), std::max(hint, table.verticalHeader()->sectionSizeHint(r))) << "row " << r;
      tall += table.rowHeight(r) > 6 * metrics.lineSpacing();
    }
    // At the usual width rows of more than six lines are few, and the window shows many rows.
    if (width >= 760) {
      EXPECT_LT(tall, table.rowCount() / 4);
      EXPECT_GT(table.rowAt(table.viewport()->height() - 1), 15);
    }
  }
  W->Form1->KeysBox->close();
}

} // namespace
