// The 3D view drawn by a real OpenGL driver and read back: a painted peak shows lit from the
// north-west and rises above the ground, undo takes it away, F3 opens and hides the window without
// GL errors, and Ctrl+Shift+S writes the picture.

#include "Commands.h"
#include "Elevation.h"
#include "LevelEdit.h"
#include "TerrainView.h"
#include "WindowsFixture.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QImage>
#include <QTest>
#include <QToolButton>

#include <algorithm>

namespace {

constexpr int Centre = 32;
constexpr int Rings = 10;
constexpr int LevelPerRing = 12;

class TerrainGLTest : public WindowsTest {
protected:
  void SetUp() override
  {
    WindowsTest::SetUp();
    // A flat map of mountains at level 0.
    W->Form1->ToolButtonMn->click();
    W->Form1->SpinEdit1->setValue(0);
    W->NewMap(0);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(W->FormEdit.get()));
  }

  void PressF3() { QTest::keyClick(W->FormEdit.get(), Qt::Key_F3); }

  TTerrainView& View()
  {
    EXPECT_TRUE(W->Dialogs.Errors.isEmpty()) << W->Dialogs.Errors.join(QStringLiteral("; ")).toStdString();
    return *W->FormTerrain3D->View();
  }

  void OpenView()
  {
    PressF3();
    ASSERT_NE(W->FormTerrain3D->View(), nullptr) << W->Dialogs.Errors.join(QStringLiteral("; ")).toStdString();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(W->FormTerrain3D.get()));
  }

  // A cone of mountains around the centre, as one stroke: each smaller square one ring higher.
  void PaintCone()
  {
    const QPoint at(8 * Centre + 4, 8 * Centre + 4);
    for (int ring = 0; ring <= Rings; ++ring) {
      W->Form1->SpinEdit1->setValue(ring * LevelPerRing);
      W->State.PointSize = 2 * (Rings - ring) + 1;
      if (ring == 0)
        W->FormEdit->PaintAt(Qt::NoModifier, at.x(), at.y());
      else
        W->FormEdit->GridMouseMove(Qt::LeftButton, Qt::NoModifier, at.x(), at.y());
    }
    W->FormEdit->GridMouseUp();
  }

  // A lake of depth 100 painted with the largest pencil along one drag from cell to cell.
  void PaintLake(QPoint from, QPoint to)
  {
    W->Form1->ToolButtonWt->click();
    W->Form1->SpinEdit1->setValue(100);
    W->State.PointSize = 21;
    W->FormEdit->PaintAt(Qt::NoModifier, 8 * from.x() + 4, 8 * from.y() + 4);
    W->FormEdit->GridMouseMove(Qt::LeftButton, Qt::NoModifier, 8 * to.x() + 4, 8 * to.y() + 4);
    W->FormEdit->GridMouseUp();
  }

  static int LevelAt(int x, int y)
  {
    const int ring = std::max(std::abs(x - Centre), std::abs(y - Centre));
    return ring > Rings ? 0 : (Rings - ring) * LevelPerRing;
  }

  QVector3D Ground(int x, int y, int level)
  {
    return QVector3D(float(x), float(MountainBase + level) * View().VerticalScale(), float(y));
  }

  // The mean colour of the 3 x 3 pixels around where a point of the world shows.
  static QColor At(const QImage& image, QPointF p)
  {
    int r = 0, g = 0, b = 0;
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) {
        const QColor c = image.pixelColor(int(p.x()) + dx, int(p.y()) + dy);
        r += c.red();
        g += c.green();
        b += c.blue();
      }
    return QColor(r / 9, g / 9, b / 9);
  }
};

TEST_F(TerrainGLTest, PaintedPeakIsLitFromTheNorthWestAndUndoTakesItAway)
{
  OpenView();
  PaintCone();
  const QImage picture = View().grabFramebuffer();
  ASSERT_FALSE(picture.isNull());
  // Flanks of the same level on either side: the north-west one faces the light.
  const int off = 5;
  const int level = LevelAt(Centre - off, Centre);
  const QColor west = At(picture, View().Project(Ground(Centre - off, Centre, level)));
  const QColor east = At(picture, View().Project(Ground(Centre + off, Centre, level)));
  const QColor north = At(picture, View().Project(Ground(Centre, Centre - off, level)));
  const QColor south = At(picture, View().Project(Ground(Centre, Centre + off, level)));
  EXPECT_GT(west.red(), east.red() + 20) << west.red() << " " << east.red();
  EXPECT_GT(north.red(), south.red() + 20) << north.red() << " " << south.red();

  // The top shows above the ground under it, and not in the flat ground's colour.
  const QPointF top = View().Project(Ground(Centre, Centre, LevelAt(Centre, Centre)));
  const QPointF foot = View().Project(Ground(Centre, Centre, 0));
  EXPECT_LT(top.y(), foot.y() - 10);
  const QColor flat = At(picture, View().Project(Ground(8, 56, 0)));
  const QPointF belowTop = top + QPointF(0, 3);
  const QColor peak = At(picture, belowTop);
  EXPECT_GT(peak.red(), 40);
  EXPECT_LT(peak.green() + peak.blue(), 60);
  EXPECT_GT(std::abs(peak.red() - flat.red()), 12) << peak.red() << " " << flat.red();

  W->FormEdit->Undo();
  QApplication::processEvents();
  const QImage after = View().grabFramebuffer();
  const QColor ground = At(after, belowTop);
  EXPECT_LE(std::abs(ground.red() - flat.red()), 3) << ground.red() << " " << flat.red();
  EXPECT_EQ(ground.red(), At(after, View().Project(Ground(Centre, Centre, 0))).red());
}

TEST_F(TerrainGLTest, WaterShowsItsFloorThroughASeaAtZero)
{
  OpenView();
  // A lake of depth 100 along the west edge, dry mountains elsewhere.
  PaintLake({10, 10}, {10, 53});
  const QImage picture = View().grabFramebuffer();
  const QColor lake = At(picture, View().Project(QVector3D(8.0f, 0.0f, 32.0f)));
  const QColor dry = At(picture, View().Project(Ground(54, 32, 0)));
  // The floor is pure blue and the mountains pure red: green comes from the sea alone.
  EXPECT_GT(lake.green(), 60) << lake.name().toStdString();
  EXPECT_GT(lake.blue(), lake.red());
  EXPECT_LT(dry.green(), 5) << dry.name().toStdString();
}

TEST_F(TerrainGLTest, ChangesWhileHiddenShowWhenItOpensAgain)
{
  OpenView();
  PressF3();
  EXPECT_FALSE(W->FormTerrain3D->isVisible());
  PaintCone();
  OpenView();
  const QImage picture = View().grabFramebuffer();
  const QColor top = At(picture, View().Project(Ground(Centre, Centre, LevelAt(Centre, Centre))) + QPointF(0, 3));
  const QColor flat = At(picture, View().Project(Ground(8, 56, 0)));
  EXPECT_GT(std::abs(top.red() - flat.red()), 12);
}

// The closed map is given up by every view: the 3D view shows the plain square the overview shows,
// not the closed map's heights.
TEST_F(TerrainGLTest, ClosingTheEditorLeavesFlatGround)
{
  OpenView();
  PaintCone();
  const QPointF belowTop = View().Project(Ground(Centre, Centre, LevelAt(Centre, Centre))) + QPointF(0, 3);
  W->Dialogs.ConfirmAnswers = {false};
  W->FormEdit->close();
  ASSERT_FALSE(W->FormEdit->isVisible());
  QApplication::processEvents();
  const QImage after = View().grabFramebuffer();
  const QColor ground = At(after, belowTop);
  const QColor flat = At(after, View().Project(Ground(8, 56, 0)));
  EXPECT_LE(std::abs(ground.red() - flat.red()), 3) << ground.red() << " " << flat.red();
  EXPECT_EQ(ground.red(), At(after, View().Project(Ground(Centre, Centre, 0))).red());
  EXPECT_EQ(View().LastGLError(), 0u);
}

// The map's sides are closed down to the lowest level: below the near edge the land's side shows,
// and under the sea at the far edge the sea's side, where the sky showed before.
TEST_F(TerrainGLTest, TheSidesOfLandAndSeaHideTheSky)
{
  // Land at 0 with a lake of depth 100 along the north edge, seen from the south-west.
  W->Form1->ToolButtonld->click();
  W->Form1->SpinEdit1->setValue(0);
  W->NewMap(0);
  OpenView();
  PaintLake({10, 4}, {53, 4});
  const QImage picture = View().grabFramebuffer();
  const float scale = View().VerticalScale();
  const QColor sky = picture.pixelColor(2, 2);
  // The near side, under the edge of land at 0; the far side, under the sea above the lake's floor.
  const QColor nearSide = At(picture, View().Project(QVector3D(32.0f, -100.0f * scale, 63.0f)));
  const QColor farSide = At(picture, View().Project(QVector3D(32.0f, -50.0f * scale, 0.0f)));
  // The sky has much red; the land is green and the lake's floor blue.
  EXPECT_GT(sky.red(), 120) << sky.name().toStdString();
  EXPECT_LT(nearSide.red(), 40) << nearSide.name().toStdString();
  EXPECT_GT(nearSide.green(), nearSide.blue()) << nearSide.name().toStdString();
  EXPECT_LT(farSide.red(), 80) << farSide.name().toStdString();
  EXPECT_GT(farSide.blue(), farSide.green()) << farSide.name().toStdString();
  EXPECT_EQ(View().LastGLError(), 0u);
}

TEST_F(TerrainGLTest, F3OpensAndHidesWithoutGLErrorsFromEveryWindow)
{
  for (QWidget* window : {static_cast<QWidget*>(W->Form1.get()), static_cast<QWidget*>(W->FormMap.get()),
                          static_cast<QWidget*>(W->FormEdit.get())}) {
    QTest::keyClick(window, Qt::Key_F3);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(W->FormTerrain3D.get()));
    View().grabFramebuffer();
    EXPECT_EQ(View().LastGLError(), 0u);
    QTest::keyClick(W->FormTerrain3D.get(), Qt::Key_F3);
    EXPECT_FALSE(W->FormTerrain3D->isVisible());
  }
  EXPECT_TRUE(W->Dialogs.Errors.isEmpty());
}

// Where OpenGL is, the menu's look at it leaves the item enabled and the window unmade.
TEST_F(TerrainGLTest, TheViewsItemIsEnabledWhereOpenGLIs)
{
  QAction* item = W->Form1->Commands->Action("view.3d");
  QMenu* menu = W->Form1->Commands->Menu(TMenuPlace::View);
  menu->popup(QPoint(0, 0));
  EXPECT_TRUE(item->isEnabled());
  EXPECT_TRUE(item->toolTip().isEmpty() || item->toolTip() == item->text()) << item->toolTip().toStdString();
  menu->close();
  EXPECT_TRUE(W->FormTerrain3D->Unavailable().isEmpty()) << W->FormTerrain3D->Unavailable().toStdString();
  EXPECT_EQ(W->FormTerrain3D->View(), nullptr);
  OpenView();
  EXPECT_TRUE(item->isEnabled());
}

// The "3D-вид" item shows whether the view is open, however it was opened or closed.
TEST_F(TerrainGLTest, TheViewsItemFollowsTheWindow)
{
  QAction* item = W->Form1->Commands->Action("view.3d");
  QMenu* menu = W->Form1->Commands->Menu(TMenuPlace::View);
  const auto shownChecked = [&] {
    menu->popup(QPoint(0, 0));
    const bool checked = item->isChecked();
    menu->close();
    return checked;
  };
  OpenView();
  EXPECT_TRUE(shownChecked());
  // Closed with its own close box.
  W->FormTerrain3D->close();
  EXPECT_FALSE(shownChecked());
  item->trigger();
  EXPECT_TRUE(W->FormTerrain3D->isVisible());
  EXPECT_TRUE(shownChecked());
  item->trigger();
  EXPECT_FALSE(W->FormTerrain3D->isVisible());
  EXPECT_FALSE(item->isChecked());
}

TEST_F(TerrainGLTest, ScaleKeysAndHomeInTheView)
{
  OpenView();
  const float scale = View().VerticalScale();
  EXPECT_FLOAT_EQ(scale * 255.0f, 16.0f);
  QTest::keyClick(W->FormTerrain3D->View(), Qt::Key_PageUp);
  EXPECT_FLOAT_EQ(View().VerticalScale(), scale * 1.25f);
  QTest::keyClick(W->FormTerrain3D->View(), Qt::Key_PageDown);
  QTest::keyClick(W->FormTerrain3D->View(), Qt::Key_PageDown);
  EXPECT_FLOAT_EQ(View().VerticalScale(), scale / 1.25f);
  const QVector3D start = View().Camera().Eye();
  TMouse mouse(W->FormTerrain3D->View());
  mouse.Press(Qt::LeftButton, QPoint(100, 100));
  mouse.Move(QPoint(180, 400));
  mouse.Release(Qt::LeftButton, QPoint(180, 400));
  EXPECT_NE(View().Camera().Eye(), start);
  EXPECT_GT(View().Camera().Eye().y(), 0.0f);
  QTest::keyClick(W->FormTerrain3D->View(), Qt::Key_Home);
  EXPECT_EQ(View().Camera().Eye(), start);
}

TEST_F(TerrainGLTest, CtrlShiftSWritesThePictureShown)
{
  OpenView();
  const QString name = W->PathOf(QStringLiteral("view.png"));
  W->Dialogs.SaveAnswers.push_back(name);
  QTest::keyClick(W->FormTerrain3D->View(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
  QImage written(name);
  ASSERT_FALSE(written.isNull());
  EXPECT_EQ(written.size(), View().grabFramebuffer().size());
  EXPECT_EQ(written.pixelColor(2, 2).alpha(), 255);
  // A folder that cannot be written: the program's message, no file.
  W->Dialogs.SaveAnswers.push_back(W->PathOf(QStringLiteral("none/view.png")));
  QTest::keyClick(W->FormTerrain3D->View(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
  ASSERT_EQ(W->Dialogs.Errors.size(), 1);
  EXPECT_TRUE(W->Dialogs.Errors[0].contains(QStringLiteral("none/view.png")));
}

} // namespace
