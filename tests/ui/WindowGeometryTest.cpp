// Where the windows, the editor's grid and the overview's panels come to lie. Offscreen windows
// get a frame too, so a window placed by its frame instead of its client area shows here.

#include "WindowsFixture.h"

#include <QLabel>
#include <QScrollBar>
#include <QStatusBar>
#include <QTest>

#include <ostream>

// Readable points and rectangles in failures.
static void PrintTo(const QPoint& p, std::ostream* os)
{
  *os << p.x() << "," << p.y();
}

static void PrintTo(const QRect& r, std::ostream* os)
{
  *os << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
}

namespace {

TEST_F(WindowsTest, ToolWindowAndOverviewClientAreasLieWhereAsked)
{
  W->Form1->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(W->Form1.get()));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(W->FormMap.get()));
  EXPECT_EQ(W->Form1->geometry().topLeft(), QPoint(194, 154));
  EXPECT_EQ(W->Form1->centralWidget()->size(), QSize(188, 368));
  EXPECT_EQ(W->FormMap->geometry(), QRect(170, 603, 286, 331));
  // The frame goes around the client area, not over it.
  for (const QWidget* w : {static_cast<QWidget*>(W->Form1.get()), static_cast<QWidget*>(W->FormMap.get())})
    EXPECT_TRUE(w->frameGeometry().contains(w->geometry())) << w->frameGeometry().x();
}

TEST_F(WindowsTest, EditorOuterSizeIncludesTheFrameAndTheGridStartsAtTheCorner)
{
  W->NewMap(2);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(W->FormEdit.get()));
  TFormEdit& e = *W->FormEdit;
  EXPECT_EQ(e.frameGeometry(), QRect(428, 369, 804, 589));
  EXPECT_EQ(e.GridView->mapTo(&e, QPoint(0, 0)), QPoint(0, 0));
  // Scrolled to the far end, the grid's last pixel meets the scroll bars with no border between.
  e.horizontalScrollBar()->setValue(e.horizontalScrollBar()->maximum());
  e.verticalScrollBar()->setValue(e.verticalScrollBar()->maximum());
  const QPoint corner = e.GridView->mapTo(&e, QPoint(e.GridView->width(), e.GridView->height()));
  EXPECT_EQ(corner, QPoint(e.viewport()->width(), e.viewport()->height()));

  // A size the user gives the window afterwards stays.
  e.resize(500, 400);
  QCoreApplication::processEvents();
  EXPECT_EQ(e.size(), QSize(500, 400));
}

TEST_F(WindowsTest, StatusPanelsSitSideBySideFromTheLeftEdge)
{
  const TFormMap& m = *W->FormMap;
  EXPECT_EQ(m.StatusBar1->geometry(), QRect(0, 312, 286, 19));
  const int lefts[] = {0, 50, 100, 160, 210};
  const int widths[] = {50, 50, 60, 50, 50};
  for (int i = 0; i < TFormMap::PanelCount; ++i) {
    const QLabel* panel = m.Panels[std::size_t(i)];
    EXPECT_EQ(QRect(panel->mapTo(&m, QPoint(0, 0)), panel->size()), QRect(lefts[i], 312, widths[i], 19)) << i;
  }
}

} // namespace
