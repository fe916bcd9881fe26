// Undo and redo of strokes from the keyboard in every window, the history's saved state and
// budget, and the line a fast drag leaves.

#include "LevelEdit.h"
#include "MapFixtures.h"
#include "WindowsFixture.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <string>
#include <vector>

namespace {

constexpr TColor Green20 = RGBColor(0, 230, 0);
constexpr TColor Blue10 = RGBColor(0, 0, 235);

TColor Checker(int x, int y)
{
  return (x + y) % 2 ? RGBColor(0, 0, TColor(200 - x % 50)) : RGBColor(0, TColor(100 + y % 100), 0);
}

// Everything a stroke can change: levels, colours and both pictures.
struct TSnapshot {
  explicit TSnapshot(const TWindows& w)
    : Heights(w.Doc.Heights), Colors(w.Doc.ColorRaster), Grid(w.FormEdit->GridImage().copy()),
      Overview(w.FormMap->ImageMap->Image.copy())
  {
  }
  bool operator==(const TSnapshot&) const = default;
  decltype(TMapDocument::Heights) Heights;
  decltype(TMapDocument::ColorRaster) Colors;
  QImage Grid;
  QImage Overview;
};

// A loaded 64 map (so cells show the redraw's strips), one earlier stroke of water in it, the
// editor shown, and land at level 20 with the 3 x 3 pencil.
class UndoTest : public WindowsTest {
protected:
  void SetUp() override
  {
    WindowsTest::SetUp();
    // The program shows its tool window as it starts.
    W->Form1->show();
    const QString path = W->PathOf(QStringLiteral("checker.png"));
    WriteMapPng(path, 64, 64, [](int x, int y) { return TCellFixture{Checker(x, y), (x * 3 + y) % 256}; });
    Choose(W->Form1->ToolButtonWt, 10);
    W->Dialogs.OpenAnswers = {path};
    W->Form1->N3->trigger();
    ASSERT_TRUE(W->Dialogs.Errors.isEmpty()) << W->Dialogs.Errors.join('|').toStdString();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(W->FormEdit.get()));
    Mouse = std::make_unique<TMouse>(W->FormEdit->GridView);
    Click(30, 30);
    Choose(W->Form1->ToolButtonld, 20);
    W->Form1->N331->trigger();
  }
  void TearDown() override { Mouse.reset(); }

public:
  void Choose(QToolButton* type, int level)
  {
    QTest::mouseClick(type, Qt::LeftButton);
    W->Form1->SpinEdit1->setValue(level);
  }
  static QPoint Centre(int x, int y) { return QPoint(8 * x + 4, 8 * y + 4); }
  void Click(int x, int y, Qt::KeyboardModifiers mods = {})
  {
    Mouse->Press(Qt::LeftButton, Centre(x, y), mods);
    Mouse->Release(Qt::LeftButton, Centre(x, y), mods);
  }
  // The key as the user types it into the active window.
  static void Keys(QWidget* window, Qt::KeyboardModifiers mods, Qt::Key key = Qt::Key_Z)
  {
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window, key, mods);
  }
  void Undo(QWidget* window) { Keys(window, Qt::ControlModifier); }
  void Redo(QWidget* window) { Keys(window, Qt::ControlModifier, Qt::Key_Y); }
  std::vector<QWidget*> Windows() const { return {W->Form1.get(), W->FormMap.get(), W->FormEdit.get()}; }

protected:
  std::unique_ptr<TMouse> Mouse;
};

struct TStrokeCase {
  const char* Name;
  std::function<void(UndoTest&, TMouse&)> Paint;
};

TEST_F(UndoTest, UndoRestoresEverythingAStrokeChangedAndRedoRepeatsIt)
{
  const TStrokeCase cases[] = {
    {"click", [](UndoTest& t, TMouse&) { t.Click(5, 5); }},
    {"drag", [](UndoTest&, TMouse& m) {
       m.Press(Qt::LeftButton, Centre(29, 28));
       m.Move(Centre(30, 29));
       m.Move(Centre(36, 33));
       m.Release(Qt::LeftButton, Centre(36, 33));
     }},
    {"drag leaving the grid", [](UndoTest&, TMouse& m) {
       m.Press(Qt::LeftButton, Centre(61, 10));
       m.Move(QPoint(8 * 70, 8 * 12));
       m.Move(QPoint(8 * 70, -40));
       m.Move(Centre(55, 2));
       m.Release(Qt::LeftButton, Centre(55, 2));
     }},
    {"ctrl inside a drag", [](UndoTest&, TMouse& m) {
       m.Press(Qt::LeftButton, Centre(20, 20));
       m.Move(Centre(21, 20));
       m.Move(Centre(24, 22), Qt::ControlModifier);
       m.Move(Centre(25, 22));
       m.Release(Qt::LeftButton, Centre(25, 22));
     }},
    {"last row and column", [](UndoTest&, TMouse& m) {
       m.Press(Qt::LeftButton, Centre(63, 63));
       m.Move(Centre(63, 50));
       m.Move(Centre(40, 63));
       m.Release(Qt::LeftButton, Centre(40, 63));
     }},
  };
  for (const TStrokeCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const TSnapshot before(*W);
    c.Paint(*this, *Mouse);
    const TSnapshot after(*W);
    ASSERT_FALSE(after == before);
    Undo(W->FormEdit.get());
    EXPECT_TRUE(TSnapshot(*W) == before);
    Redo(W->FormEdit.get());
    EXPECT_TRUE(TSnapshot(*W) == after);
    Undo(W->FormEdit.get());
    Keys(W->FormEdit.get(), Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(TSnapshot(*W) == after);
  }
  // Five strokes and the one of SetUp are undone one by one back to the loaded map.
  for (int i = 0; i < 6; ++i)
    Undo(W->FormEdit.get());
  EXPECT_EQ(W->Doc.GetCellColor(30, 30), Checker(30, 30));
  EXPECT_FALSE(W->Doc.Modified);
}

TEST_F(UndoTest, KeysWorkFromEachWindowButNotDuringAStrokeOrUnderAModalDialog)
{
  const TSnapshot before(*W);
  Click(10, 10);
  const TSnapshot after(*W);
  for (QWidget* window : Windows()) {
    SCOPED_TRACE(window->windowTitle().toStdString());
    Undo(window);
    EXPECT_TRUE(TSnapshot(*W) == before);
    Redo(window);
    EXPECT_TRUE(TSnapshot(*W) == after);
  }

  // A held stroke is not taken back, nor the one before it.
  Mouse->Press(Qt::LeftButton, Centre(40, 40));
  const TSnapshot holding(*W);
  QTest::keyClick(W->FormEdit.get(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_TRUE(TSnapshot(*W) == holding);
  Mouse->Release(Qt::LeftButton, Centre(40, 40));

  QDialog modal(W->Form1.get());
  modal.setModal(true);
  modal.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&modal));
  const TSnapshot underDialog(*W);
  QTest::keyClick(&modal, Qt::Key_Z, Qt::ControlModifier);
  W->FormEdit->Undo();
  EXPECT_TRUE(TSnapshot(*W) == underDialog);
  modal.close();
  Undo(W->FormEdit.get());
  EXPECT_TRUE(TSnapshot(*W) == after);
}

TEST_F(UndoTest, TextFieldsKeepTheirOwnUndo)
{
  Click(10, 10);
  const TSnapshot painted(*W);
  // The level field; the overview's size list is disabled while there is a map.
  TLevelEdit* field = W->Form1->SpinEdit1;
  W->Form1->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(W->Form1.get()));
  field->setFocus();
  field->selectAll();
  QWidget* typing = QApplication::focusWidget();
  ASSERT_NE(typing, nullptr);
  QTest::keyClick(typing, Qt::Key_7);
  ASSERT_EQ(field->text(), QStringLiteral("7"));
  QTest::keyClick(typing, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(field->text(), QStringLiteral("20"));
  EXPECT_EQ(field->value(), 20);
  EXPECT_TRUE(TSnapshot(*W) == painted);
  QTest::keyClick(typing, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(field->text(), QStringLiteral("7"));
  QTest::keyClick(typing, Qt::Key_Y, Qt::ControlModifier);
  EXPECT_TRUE(TSnapshot(*W) == painted);
}

TEST_F(UndoTest, ModifiedFollowsTheSavedState)
{
  // SetUp's stroke after the load.
  EXPECT_TRUE(W->Doc.Modified);
  Undo(W->FormEdit.get());
  EXPECT_FALSE(W->Doc.Modified);
  Redo(W->FormEdit.get());
  EXPECT_TRUE(W->Doc.Modified);

  // A cancelled and a failed save change nothing; a save makes the present state the saved one.
  W->Form1->N5->trigger();
  W->Dialogs.SaveAnswers = {W->PathOf(QStringLiteral("checker.png/x.png"))};
  W->Form1->N5->trigger();
  ASSERT_EQ(W->Dialogs.Errors.size(), 1);
  Undo(W->FormEdit.get());
  EXPECT_FALSE(W->Doc.Modified);
  Redo(W->FormEdit.get());
  W->Dialogs.SaveAnswers = {W->PathOf(QStringLiteral("saved.png"))};
  W->Form1->N5->trigger();
  EXPECT_FALSE(W->Doc.Modified);
  Click(12, 12);
  EXPECT_TRUE(W->Doc.Modified);
  Undo(W->FormEdit.get());
  EXPECT_FALSE(W->Doc.Modified);
  Undo(W->FormEdit.get());
  EXPECT_TRUE(W->Doc.Modified);
  Redo(W->FormEdit.get());
  // Back at the saved state Exit asks nothing.
  W->Form1->N7->trigger();
  EXPECT_TRUE(W->Dialogs.Questions.isEmpty());
}

TEST_F(UndoTest, NewAndLoadStartAFreshHistory)
{
  const QString path = W->PathOf(QStringLiteral("checker.png"));
  const std::function<void()> fresh[] = {
    [&] { W->Form1->N2->trigger(); },
    [&] {
      W->Dialogs.OpenAnswers = {path};
      W->Form1->N3->trigger();
    },
  };
  for (const auto& start : fresh) {
    Click(10, 10);
    W->Dialogs.ConfirmAnswers = {false};
    start();
    const TSnapshot made(*W);
    EXPECT_FALSE(W->Doc.Modified);
    Undo(W->FormEdit.get());
    EXPECT_TRUE(TSnapshot(*W) == made);
    EXPECT_FALSE(W->Doc.Modified);
  }
  // Closing the editor ends the history with the grid.
  Click(10, 10);
  W->Dialogs.ConfirmAnswers = {false};
  W->FormEdit->close();
  EXPECT_EQ(W->Editor.Steps().UndoSteps(), 0);
}

// The pointer jumps in one event; the cells between are painted as a line.
TEST_F(UndoTest, AFarMoveStampsTheLineBetween)
{
  struct TCase {
    int PointSize;
    TCell From, To;
  };
  const TCase cases[] = {{1, {2, 40}, {40, 47}}, {5, {5, 50}, {30, 58}}, {1, {3, 3}, {28, 28}}};
  for (const TCase& c : cases) {
    W->Form1->PointSizeClick(c.PointSize);
    Mouse->Press(Qt::LeftButton, Centre(c.From.X, c.From.Y));
    Mouse->Move(Centre(c.To.X, c.To.Y));
    Mouse->Release(Qt::LeftButton, Centre(c.To.X, c.To.Y));
    const int half = (c.PointSize - 1) / 2;
    for (std::int64_t i = 0; i <= LineSteps(c.From, c.To); ++i) {
      const TCell cell = LineCell(c.From, c.To, i);
      for (int dy = -half; dy <= half; ++dy)
        for (int dx = -half; dx <= half; ++dx)
          ASSERT_EQ(W->Doc.GetCellColor(cell.X + dx, cell.Y + dy), Green20) << cell.X + dx << "," << cell.Y + dy;
    }
    // Beside the line's ends the map is as loaded.
    EXPECT_EQ(W->Doc.GetCellColor(c.From.X - half - 1, c.From.Y), Checker(c.From.X - half - 1, c.From.Y));
    EXPECT_EQ(W->Doc.GetCellColor(c.To.X + half + 1, c.To.Y), Checker(c.To.X + half + 1, c.To.Y));
  }
  // A move within the press's cell stamps that cell once more, with the Ctrl of the move, and
  // nothing around it.
  W->Form1->PointSizeClick(1);
  Mouse->Press(Qt::LeftButton, Centre(50, 20));
  Mouse->Move(Centre(50, 20) + QPoint(2, 1), Qt::ControlModifier);
  Mouse->Release(Qt::LeftButton, Centre(50, 20) + QPoint(2, 1), Qt::ControlModifier);
  EXPECT_EQ(W->Doc.GetCellColor(50, 20), ColorWhite);
  EXPECT_EQ(W->Doc.GetCellColor(51, 20), Checker(51, 20));
  EXPECT_EQ(W->Doc.GetCellColor(49, 21), Checker(49, 21));
}

} // namespace
