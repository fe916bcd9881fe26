// The 3D window where no OpenGL can be had (the offscreen platform): the first F3 shows why and the
// program goes on; from then on, or once the "Вид" menu has looked, the item is greyed with the
// reason as its tip and F3 does nothing. Where the window goes when it first opens.

#include "Commands.h"
#include "OrbitCamera.h"
#include "UnitTerrain3D.h"
#include "WindowSpot.h"
#include "WindowsFixture.h"

#include <QAction>
#include <QMenu>
#include <QTest>
#include <QtMath>

#include <cmath>

namespace {

const QString UnavailablePrefix = QStringLiteral("3D-вид недоступен: ");

class Terrain3DTest : public WindowsTest {
protected:
  QAction* Item() const { return W->Form1->Commands->Action("view.3d"); }
  // The item as the menu shows it.
  QAction* ShownItem() const
  {
    QMenu* menu = W->Form1->Commands->Menu(TMenuPlace::View);
    menu->popup(QPoint(0, 0));
    menu->close();
    return Item();
  }
  std::vector<QWidget*> Windows() const
  {
    return {W->Form1.get(), W->FormMap.get(), W->FormEdit.get()};
  }
  // F3 from every window after the reason was told: nothing more happens.
  void ExpectF3DoesNothing(qsizetype errors)
  {
    for (QWidget* window : Windows()) {
      QTest::keyClick(window, Qt::Key_F3);
      EXPECT_EQ(W->Dialogs.Errors.size(), errors);
      EXPECT_FALSE(W->FormTerrain3D->isVisible());
    }
    Item()->trigger();
    EXPECT_EQ(W->Dialogs.Errors.size(), errors);
    EXPECT_EQ(W->FormTerrain3D->View(), nullptr);
  }
};

TEST_F(Terrain3DTest, TheFirstF3WithoutOpenGLShowsWhyThenTheItemIsGreyed)
{
  W->NewMap(0);
  QTest::keyClick(W->FormMap.get(), Qt::Key_F3);
  ASSERT_EQ(W->Dialogs.Errors.size(), 1);
  const QString why = W->Dialogs.Errors.last();
  EXPECT_TRUE(why.startsWith(UnavailablePrefix)) << why.toStdString();
  EXPECT_GT(why.size(), UnavailablePrefix.size());
  EXPECT_EQ(W->Dialogs.Parents.last(), W->FormMap.get());
  EXPECT_FALSE(W->FormTerrain3D->isVisible());
  EXPECT_FALSE(ShownItem()->isEnabled());
  EXPECT_EQ(Item()->toolTip(), why);
  ExpectF3DoesNothing(1);
  EXPECT_TRUE(W->Dialogs.Questions.isEmpty());
  // Painting goes on as before.
  TMouse mouse(W->FormEdit->GridView);
  mouse.Press(Qt::LeftButton, QPoint(20, 20));
  mouse.Release(Qt::LeftButton, QPoint(20, 20));
  EXPECT_TRUE(W->Doc.Modified);
}

TEST_F(Terrain3DTest, TheViewMenuFindsOpenGLMissingAndGreysTheItemWithTheReason)
{
  // Nothing is asked of OpenGL before it is needed.
  EXPECT_TRUE(Item()->isEnabled());
  EXPECT_TRUE(W->FormTerrain3D->Unavailable().isEmpty());
  EXPECT_FALSE(ShownItem()->isEnabled());
  EXPECT_TRUE(Item()->toolTip().startsWith(UnavailablePrefix)) << Item()->toolTip().toStdString();
  EXPECT_TRUE(W->Dialogs.Errors.isEmpty());
  ExpectF3DoesNothing(0);
}

TEST(OrbitCamera, StartsSouthWestAt35DegreesAndNeverGoesUnderTheGround)
{
  TOrbitCamera camera;
  camera.Reset(64);
  const QVector3D centre = camera.Target();
  EXPECT_EQ(centre, QVector3D(31.5f, 0.0f, 31.5f));
  const QVector3D eye = camera.Eye();
  // West is smaller x, south larger z; 35 degrees down onto the centre.
  EXPECT_LT(eye.x(), centre.x());
  EXPECT_GT(eye.z(), centre.z());
  EXPECT_NEAR(eye.x() - centre.x(), -(eye.z() - centre.z()), 1e-3);
  const QVector3D d = eye - centre;
  EXPECT_NEAR(qRadiansToDegrees(std::atan2(d.y(), std::hypot(d.x(), d.z()))), 35.0, 1e-3);

  camera.Orbit(0.0f, -100000.0f);
  EXPECT_GT(camera.Eye().y(), 0.0f);
  camera.Orbit(0.0f, 100000.0f);
  EXPECT_GT(camera.Eye().y(), 0.0f);
  EXPECT_LT(camera.PitchDegrees(), 90.0f);
  // Panning moves along the ground, zooming stays within reach of the map.
  camera.Pan(300.0f, -200.0f, 600);
  EXPECT_EQ(camera.Target().y(), 0.0f);
  EXPECT_NE(camera.Target(), centre);
  camera.Zoom(1000.0f);
  EXPECT_GT((camera.Eye() - camera.Target()).length(), 1.0f);
  camera.Zoom(-1000.0f);
  EXPECT_LT((camera.Eye() - camera.Target()).length(), 64.0f * 10.0f);
  camera.Reset(64);
  EXPECT_EQ(camera.Eye(), eye);
}

TEST(WindowSpot, TheSpotCoveringLeastOfTheOthers)
{
  const QRect screen(0, 0, 1280, 1024);
  // The program's three windows where they start.
  const QList<QRect> windows{{194, 130, 188, 392}, {170, 580, 286, 354}, {428, 345, 804, 613}};
  struct TCase {
    QSize Size;
    QRect Screen;
    QList<QRect> Others;
    QPoint Spot;
  };
  const TCase cases[] = {
    // Nothing else on the screen: the top-right corner.
    {{640, 480}, screen, {}, {640, 0}},
    // Above the editor, right of the tool window, where it fits without covering anything.
    {{640, 340}, screen, windows, {640, 0}},
    // Too tall for that: the least it can cover is a strip of the editor's top.
    {{640, 480}, screen, windows, {640, 0}},
    // On a wide screen the room right of the editor.
    {{640, 480}, QRect(0, 0, 1920, 1080), windows, {1280, 0}},
    // Bigger than the screen: its corner stays on it.
    {{2000, 1200}, screen, windows, {0, 0}},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(LeastCoveringSpot(c.Size, c.Screen, c.Others), c.Spot) << c.Size.width() << "x" << c.Size.height();
}

} // namespace
