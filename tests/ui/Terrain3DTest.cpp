// The 3D window where no OpenGL can be had (the offscreen platform): F3 shows why, once per press,
// and the program goes on. Where the window goes when it first opens.

#include "OrbitCamera.h"
#include "UnitTerrain3D.h"
#include "WindowSpot.h"
#include "WindowsFixture.h"

#include <QTest>
#include <QtMath>

#include <cmath>

namespace {

TEST_F(WindowsTest, F3WithoutOpenGLShowsWhyOncePerPressAndNothingElse)
{
  W->NewMap(0);
  int presses = 0;
  for (QWidget* window : {static_cast<QWidget*>(W->Form1.get()), static_cast<QWidget*>(W->FormMap.get()),
                          static_cast<QWidget*>(W->FormEdit.get())}) {
    QTest::keyClick(window, Qt::Key_F3);
    ++presses;
    ASSERT_EQ(W->Dialogs.Errors.size(), presses);
    EXPECT_TRUE(W->Dialogs.Errors.last().startsWith(QStringLiteral("3D-вид недоступен: ")))
      << W->Dialogs.Errors.last().toStdString();
    EXPECT_GT(W->Dialogs.Errors.last().size(), QStringLiteral("3D-вид недоступен: ").size());
    EXPECT_EQ(W->Dialogs.Parents.last(), window);
    EXPECT_FALSE(W->FormTerrain3D->isVisible());
  }
  EXPECT_EQ(W->FormTerrain3D->View(), nullptr);
  EXPECT_TRUE(W->Dialogs.Questions.isEmpty());
  // Painting goes on as before.
  TMouse mouse(W->FormEdit->GridView);
  mouse.Press(Qt::LeftButton, QPoint(20, 20));
  mouse.Release(Qt::LeftButton, QPoint(20, 20));
  EXPECT_TRUE(W->Doc.Modified);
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
